/*
 * Builds and runs a read over one primary file and the files joined to it. A View keeps its
 * members (the primary in slot 0), ranges, order, filter and field list. Each call that changes
 * them drops the cursor, and set or setFromBuffers then has build turn them into one SQL
 * statement: a FROM with a JOIN or LEFT JOIN per member, WHERE terms with numbered parameters for
 * the ranges and the translated filter, an ORDER BY closed by row ids, and a binder that fills the
 * parameters in the same order. next and previous advance that cursor, skip rows the filter
 * rejects and give each file its row.
 */
#include "platform/runtime/data/view.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>

#include "platform/runtime/core/expression_node.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/column_codec.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/cursor.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/internal/filter_sql.h"
#include "platform/runtime/data/internal/table_layout.h"

namespace krv {
namespace {

// Compares letter by letter without regard to case; names of different lengths never match.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The non-blank items of a comma-separated list, without blanks around them.
std::vector<std::string_view> listItems(std::string_view list) {
    std::vector<std::string_view> items;
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // The last item has no comma after it, so the rest of the list is emptied and the loop
        // ends.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Blank items are dropped: "A, ,B" yields A and B.
        if (!item.empty()) items.push_back(item);
    }
    return items;
}

// Integers convert exactly and doubles go through fromDouble; a value of any other kind is read as
// text by fromText.
Decimal decimalOf(const RangeValue& value) {
    if (auto* d = std::get_if<Decimal>(&value)) return *d;
    if (auto* i = std::get_if<long long>(&value)) return Decimal(*i);
    if (auto* r = std::get_if<double>(&value)) return Decimal::fromDouble(*r);
    return Decimal::fromText(std::get<std::string>(value));
}

// Stores `value` into the field of a record, converted to the field's type.
void storeValue(const FieldDecl& f, const RangeValue& value, std::uint8_t* record) {
    std::uint8_t* p = record + f.offset;
    if (f.type == FieldType::String) {
        std::string text = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                      : decimalOf(value).toString();
        // Text longer than the field is cut at its size, and shorter text is padded with blanks:
        // "AB" in a 4-byte field is stored as "AB  ".
        std::size_t n = std::min<std::size_t>(text.size(), f.size);
        std::copy_n(text.data(), n, p);
        std::memset(p + n, ' ', f.size - n);
        return;
    }
    const Decimal number = decimalOf(value);
    switch (f.type) {
        case FieldType::Decimal: packDecimal(number, f.digits, f.places, p); break;
        case FieldType::Real: {
            // A double range value keeps its exact double; any other value goes through the
            // Decimal.
            double d = std::holds_alternative<double>(value) ? std::get<double>(value) : number.toDouble();
            std::memcpy(p, &d, sizeof d);
            break;
        }
        // Dates and times take the number as an integer and store the four bytes that DateField or
        // TimeField makes of it.
        case FieldType::Date: std::memcpy(p, DateField(static_cast<long>(number.toInteger())).bytes, 4); break;
        case FieldType::Time: std::memcpy(p, TimeField(static_cast<long>(number.toInteger())).bytes, 4); break;
        default: {
            long long v = number.toInteger();
            std::memcpy(p, &v, f.size);  // little-endian, narrowed to the field
            break;
        }
    }
}

}  // namespace

// The primary file is joined to nothing, so it has no ON clause or links, and oneRow is false: its
// row id always ends the ordering.
View::View(File& primary) { members_.push_back({&primary, JoinKind::Inner, {}, {}, false}); }

View::~View() = default;

// Every change to the view's shape passes through here. Dropping the cursor makes the next set
// rebuild the query, and until then step answers recordNotAvailable. It returns 0 so that callers
// can return it as their own result.
int View::invalidate() {
    cursor_.reset();
    clearError();
    return 0;
}

// Looks up "PREFIX:NAME" in the members whose prefix matches (without regard to case), and the
// first member that has the field wins. A bare NAME is looked up only in the primary file.
// Reserved fields are never found. A field that is not found yields the default FieldRef, whose
// slot callers test for below zero.
View::FieldRef View::resolve(std::string_view name) const {
    std::size_t colon = name.find(':');
    std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    std::string_view field = colon == std::string_view::npos ? name : name.substr(colon + 1);
    for (std::size_t s = 0; s < members_.size(); ++s) {
        const FileDecl& decl = members_[s].file->declaration();
        if (!prefix.empty() && !sameName(prefix, decl.prefix)) continue;
        int index = TableLayout::of(decl).fieldIndex(field);
        if (index >= 0 && decl.fields[static_cast<std::size_t>(index)].type != FieldType::Reserved) {
            return {static_cast<int>(s), index};
        }
        if (prefix.empty()) break;  // unprefixed names belong to the primary file
    }
    return {};
}

// The error is charged to the primary file, whichever member the name was meant for, and the code
// is returned for the caller to pass up.
int View::unknownField(std::string_view name) const {
    setErrorText(errors::invalidRecordDeclaration, "Unknown field " + std::string(name) + " in the view of " +
                                                       std::string(members_[0].file->declaration().name),
                 members_[0].file->declaration().name);
    return errors::invalidRecordDeclaration;
}

// Decimals compare through decimalCollation and strings through noCase or cp1252; every other type
// gets no collation and compares natively.
std::string_view View::collationOf(FieldRef ref) const {
    const FileDecl& decl = members_[static_cast<std::size_t>(ref.slot)].file->declaration();
    const FieldDecl& f = decl.fields[static_cast<std::size_t>(ref.field)];
    if (f.type == FieldType::Decimal) return decimalCollation;
    if (f.type != FieldType::String) return {};
    // A string compares without regard to case when a key of its file does.
    for (const KeyDecl& key : decl.keys) {
        if (!key.caseInsensitive) continue;
        for (const KeyComponent& c : key.components) {
            // The key's field is matched by name without regard to case, so one case-insensitive
            // key makes the field compare that way everywhere in the view.
            if (sameName(c.field, f.name)) return noCaseCollation;
        }
    }
    return cp1252Collation;
}

// Qualifies the field's column with the alias of its slot; a field of the primary file is prefixed
// with t0.
std::string View::columnOf(FieldRef ref) const {
    const FileDecl& decl = members_[static_cast<std::size_t>(ref.slot)].file->declaration();
    return slotAlias(ref.slot) + "." + quoteName(decl.fields[static_cast<std::size_t>(ref.field)].name);
}

// Adds the collation, so that ranges and ordering compare as the keys do; the filter's translation
// uses columnOf without it.
std::string View::expressionOf(FieldRef ref) const {
    std::string e = columnOf(ref);
    std::string_view collation = collationOf(ref);
    if (!collation.empty()) e += " COLLATE " + std::string(collation);
    return e;
}

int View::join(File& file, const KeyRef& key, std::initializer_list<std::string_view> linkFields, JoinKind kind) {
    const FileDecl& decl = file.declaration();
    const TableLayout& layout = TableLayout::of(decl);
    // The key must be one of this file's, and the link fields pair with its first parts: at least
    // one link, and no more links than the key has parts.
    if (&key.file() != &decl || key.index < 0 || key.index >= static_cast<int>(layout.keys().size()) ||
        linkFields.size() == 0 || linkFields.size() > layout.keys()[static_cast<std::size_t>(key.index)].parts.size()) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": the join key does not fit",
                     decl.name);
        return errors::invalidRecordDeclaration;
    }
    // The new slot is the next index, and the member is pushed only after its ON clause is built,
    // so link names resolve among the files already in the view.
    const int slot = static_cast<int>(members_.size());
    const KeyLayout& k = layout.keys()[static_cast<std::size_t>(key.index)];
    std::string on;
    std::vector<FieldRef> links;
    std::size_t p = 0;
    for (std::string_view name : linkFields) {
        FieldRef link = resolve(name);
        if (link.slot < 0) return unknownField(name);
        links.push_back(link);
        const FileDecl& linkDecl = members_[static_cast<std::size_t>(link.slot)].file->declaration();
        // Key part p is paired with link p: links A and B on a key (X, Y) give X = A AND Y = B,
        // with X and Y taken on the new slot's alias.
        on += (p ? " AND " : "") + layout.partExpression(k.parts[p], slotAlias(slot)) + " = " + slotAlias(link.slot) +
              "." + quoteName(linkDecl.fields[static_cast<std::size_t>(link.field)].name);
        ++p;
    }
    // A unique key matched on all its parts (with onlyField below zero) adds at most one row to
    // each row before it; build then leaves this member's row id out of the ordering.
    const bool oneRow = k.decl->unique && k.onlyField < 0 && linkFields.size() == k.parts.size();
    members_.push_back({&file, kind, on, std::move(links), oneRow});
    return invalidate();
}

// Only keys of the primary file may order the view; its parts and their directions are copied as
// slot-0 fields.
int View::orderBy(const KeyRef& key) {
    const FileDecl& decl = members_[0].file->declaration();
    const TableLayout& layout = TableLayout::of(decl);
    if (&key.file() != &decl || key.index < 0 || key.index >= static_cast<int>(layout.keys().size())) {
        setErrorText(errors::invalidRecordDeclaration,
                     errorTextFor(errors::invalidRecordDeclaration) + ": the key is not one of this file's", decl.name);
        return errors::invalidRecordDeclaration;
    }
    std::vector<Order> order;
    for (const KeyPart& part : layout.keys()[static_cast<std::size_t>(key.index)].parts) {
        order.push_back({{0, part.field}, part.descending});
    }
    order_ = std::move(order);
    return invalidate();
}

int View::orderBy(std::string_view fields) {
    std::vector<Order> order;
    for (std::string_view item : listItems(fields)) {
        // A leading minus sorts that field descending and a plus is allowed for ascending: "-Date,
        // Item" orders by Date downward, then by Item upward.
        bool descending = item.front() == '-';
        if (item.front() == '-' || item.front() == '+') item.remove_prefix(1);
        FieldRef ref = resolve(item);
        if (ref.slot < 0) return unknownField(item);
        order.push_back({ref, descending});
    }
    order_ = std::move(order);
    return invalidate();
}

int View::rangeEquals(std::string_view field, const RangeValue& value) {
    FieldRef ref = resolve(field);
    if (ref.slot < 0) return unknownField(field);
    const FileDecl& decl = members_[static_cast<std::size_t>(ref.slot)].file->declaration();
    // The value is stored at the field's offset in a zeroed buffer the size of the record, so
    // bindField can read it like a field of that file; high stays empty and between is false.
    Range range{ref, std::vector<std::uint8_t>(decl.recordSize), {}, false};
    storeValue(decl.fields[static_cast<std::size_t>(ref.field)], value, range.low.data());
    // Each call adds one more range; build joins all of them with AND.
    ranges_.push_back(std::move(range));
    return invalidate();
}

int View::rangeBetween(std::string_view field, const RangeValue& low, const RangeValue& high) {
    FieldRef ref = resolve(field);
    if (ref.slot < 0) return unknownField(field);
    const FileDecl& decl = members_[static_cast<std::size_t>(ref.slot)].file->declaration();
    // Each bound gets a record-sized buffer of its own, filled in the same way.
    Range range{ref, std::vector<std::uint8_t>(decl.recordSize), std::vector<std::uint8_t>(decl.recordSize), true};
    storeValue(decl.fields[static_cast<std::size_t>(ref.field)], low, range.low.data());
    storeValue(decl.fields[static_cast<std::size_t>(ref.field)], high, range.high.data());
    ranges_.push_back(std::move(range));
    return invalidate();
}

int View::filter(std::string_view expression, const Bindings& bindings) {
    std::string_view text = expression;
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // Trailing blanks are ignored, and an empty expression turns filtering off; the last compiled
    // filter stays but goes unused.
    if (text.empty()) {
        filtered_ = false;
        return invalidate();
    }
    Expression compiled = Expression::compile(text, bindings);
    // On a compile error the previous filter, its on/off state and the cursor are all left as they
    // were; the error carries the expression's own code and message and is charged to the primary
    // file.
    if (!compiled.ok()) {
        const ExpressionError& e = compiled.error();
        setErrorText(e.code, e.message, members_[0].file->declaration().name);
        return e.code;
    }
    filter_ = std::move(compiled);
    filtered_ = true;
    return invalidate();
}

// An empty list leaves wanted_ empty: fieldsRead then names no fields, and step lets each file
// keep its row id for writing back.
int View::fields(std::string_view names) {
    std::vector<FieldRef> wanted;
    for (std::string_view item : listItems(names)) {
        FieldRef ref = resolve(item);
        if (ref.slot < 0) return unknownField(item);
        wanted.push_back(ref);
    }
    wanted_ = std::move(wanted);
    return invalidate();
}

std::vector<std::vector<int>> View::fieldsRead() const {
    std::vector<std::vector<int>> read(members_.size());
    // With no field list, every slot gets an empty list.
    if (wanted_.empty()) return read;
    auto need = [&](FieldRef ref) {
        if (ref.slot >= 0) read[static_cast<std::size_t>(ref.slot)].push_back(ref.field);
    };
    // Every field the query itself needs is added to the wanted ones, so that ordering, ranges,
    // join links and the filter still find their values read.
    for (FieldRef ref : wanted_) need(ref);
    for (const Order& o : order_) need(o.field);
    for (const Range& r : ranges_) need(r.field);
    for (const Member& m : members_) {
        for (FieldRef link : m.links) need(link);
    }
    if (filtered_) {
        for (const ExpressionNode& node : filter_.nodes()) {
            // A name that resolves to no field has a slot below zero, and need skips it.
            if (node.op == ExpressionOp::Name) need(resolve(node.name));
        }
    }
    // Each slot's list is sorted and made unique, so a field that is both wanted and ordered on
    // appears once.
    for (std::vector<int>& slot : read) {
        std::sort(slot.begin(), slot.end());
        slot.erase(std::unique(slot.begin(), slot.end()), slot.end());
    }
    return read;
}

int View::build(int startTerms) {
    File& primary = *members_[0].file;
    // Every member must be open and on the primary file's connection, because the whole view runs
    // as one SQL statement there.
    for (const Member& m : members_) {
        if (!m.file->isOpen()) {
            setError(errors::fileNotOpen, m.file->declaration().name);
            return errors::fileNotOpen;
        }
        if (m.file->connection() != primary.connection()) {
            setErrorText(errors::invalidRecordDeclaration,
                         errorTextFor(errors::invalidRecordDeclaration) + ": the files are in different data folders",
                         m.file->declaration().name);
            return errors::invalidRecordDeclaration;
        }
    }
    CursorQuery query;
    query.fileName = std::string(primary.declaration().name);
    query.from = "FROM " + TableLayout::of(primary.declaration()).table() + " t0";
    std::vector<std::vector<int>> read = fieldsRead();
    for (std::size_t s = 0; s < members_.size(); ++s) {
        const Member& m = members_[s];
        const TableLayout& layout = TableLayout::of(m.file->declaration());
        // Only joined members can be outer; the primary file's kind is never used.
        const bool outer = s > 0 && m.kind == JoinKind::Outer;
        // read[s] is moved into the slot and not used again.
        query.slots.push_back({&layout, m.file->buffer(), outer, std::move(read[s])});
        if (s > 0) {
            query.from += std::string(outer ? " LEFT JOIN " : " JOIN ") + layout.table() + " " +
                          slotAlias(static_cast<int>(s)) + " ON " + m.on;
        }
    }
    int param = 1;
    for (const Range& r : ranges_) {
        std::string e = expressionOf(r.field);
        const FieldType type = members_[static_cast<std::size_t>(r.field.slot)]
                                   .file->declaration()
                                   .fields[static_cast<std::size_t>(r.field.field)]
                                   .type;
        const bool nullable = type == FieldType::Date || type == FieldType::Time;  // no date is NULL
        // Parameters are numbered from 1 in the order of the ranges, one for an equal range and
        // two for a between: an equal range followed by a between uses ?1, then ?2 and ?3.
        // bindWhere binds them in the same order.
        const std::string low = "?" + std::to_string(param), high = "?" + std::to_string(param + 1);
        // An equal range on a date or time uses IS, which also holds when both sides are NULL,
        // where = would not.
        std::string where = e;
        if (r.between)
            where.append(" BETWEEN ").append(low).append(" AND ").append(high);
        else
            where.append(nullable ? " IS " : " = ").append(low);
        // Going on from a position, the position is where the index is entered: the bound
        // behind the reading (a unary plus keeps SQLite from seeking by it) is only tested.
        std::string positioned[2] = {where, where};
        // The rewrite applies only to a between on the field that leads the order.
        const bool leading = !order_.empty() && order_.front().field.slot == r.field.slot &&
                             order_.front().field.field == r.field.field;
        if (r.between && leading) {
            for (int forward = 0; forward < 2; ++forward) {
                // upwards is true when the reading climbs the field's values (forward on an
                // ascending order, or backward on a descending one), and then the plus goes on the
                // low bound. For an ascending X, forward gives +X >= ?1 AND X <= ?2, and backward
                // gives X >= ?1 AND +X <= ?2.
                const bool upwards = (forward == 1) != order_.front().descending;
                std::string& bounds = positioned[forward];
                bounds = upwards ? "+" : "";
                bounds.append(e).append(" >= ").append(low).append(upwards ? " AND " : " AND +");
                bounds.append(e).append(" <= ").append(high);
            }
        }
        // Every range goes into all three WHERE forms; positionedWhere is indexed by forward, 0
        // for backward and 1 for forward, and differs from where only in a leading between.
        query.where += (query.where.empty() ? "" : " AND ") + where;
        for (int forward = 0; forward < 2; ++forward)
            query.positionedWhere[forward] += (query.positionedWhere[forward].empty() ? "" : " AND ") + positioned[forward];
        param += r.between ? 2 : 1;
    }
    // The previous translation is dropped, because bindWhere reads filterSql_ and must find the
    // one built for this query.
    filterSql_.reset();
    if (filtered_) {
        filterSql_ = std::make_unique<FilterSql>(FilterSql::translate(
            filter_,
            [this](std::string_view name) -> std::optional<FilterField> {
                // A name without a prefix is a variable of the procedure, not a field.
                if (name.find(':') == std::string_view::npos) return std::nullopt;
                FieldRef ref = resolve(name);
                if (ref.slot < 0) return std::nullopt;
                const Member& m = members_[static_cast<std::size_t>(ref.slot)];
                const FieldDecl& f = m.file->declaration().fields[static_cast<std::size_t>(ref.field)];
                // An outer join's missing row is NULL to the statement but blank to the filter.
                if (ref.slot > 0 && m.kind == JoinKind::Outer) return FilterField{{}, &f};
                return FilterField{columnOf(ref), &f};
            },
            param));
        // translate was given param, the next free number, so the filter's parameters follow those
        // of the ranges; its condition is added to all three WHERE forms.
        if (!filterSql_->condition().empty()) {
            for (std::string* where : {&query.where, &query.positionedWhere[0], &query.positionedWhere[1]})
                *where += (where->empty() ? "" : " AND ") + filterSql_->condition();
            param += filterSql_->parameterCount();
        }
    }
    // The count of every parameter: two equal ranges and a filter with one parameter give 3.
    query.whereParams = param - 1;
    // The binder captures this; the cursor it goes into is owned by the view. It binds the ranges
    // in the order their parameters were numbered and stops at the first code that is not
    // SQLITE_OK.
    query.bindWhere = [this](sqlite3_stmt* stmt) {
        int index = 1;
        for (const Range& r : ranges_) {
            const FieldDecl& f =
                members_[static_cast<std::size_t>(r.field.slot)].file->declaration().fields[static_cast<std::size_t>(r.field.field)];
            if (int rc = bindField(stmt, index++, f, r.low.data())) return rc;
            if (r.between) {
                if (int rc = bindField(stmt, index++, f, r.high.data())) return rc;
            }
        }
        return filterSql_ ? filterSql_->bind(stmt) : static_cast<int>(SQLITE_OK);
    };
    for (const Order& o : order_) {
        const FileDecl& decl = members_[static_cast<std::size_t>(o.field.slot)].file->declaration();
        FieldType type = decl.fields[static_cast<std::size_t>(o.field.field)].type;
        query.order.push_back({o.field.slot, o.field.field, o.descending, collationOf(o.field),
                               type == FieldType::Date || type == FieldType::Time});
    }
    // Row ids make every row's place unique. A file that adds one row at most to the rows
    // before it needs none: its row id would only make SQLite sort the whole join for every
    // page instead of reading it in the order of the primary file's index.
    for (std::size_t s = 0; s < members_.size(); ++s) {
        if (!members_[s].oneRow) query.order.push_back({static_cast<int>(s), rowIdTerm, false, {}, false});
    }
    const int orderTerms = static_cast<int>(order_.size());
    // The number of order terms that setFromBuffers positions by: 0 or less means all of them, and
    // 5 with two order fields is clipped to 2. Row-id terms are never counted.
    query.startTerms = startTerms > 0 ? std::min(startTerms, orderTerms) : orderTerms;
    cursor_ = std::make_unique<Cursor>(*primary.connection(), std::move(query));
    // The connection's serial is kept, so that step can tell whether a file was reopened since
    // build.
    cursorConnection_ = primary.connection()->serial();
    return 0;
}

// Rebuilds the query on every call, so a view set again after its files reopen reads on their new
// connection.
int View::set() {
    if (int code = build()) return code;
    cursor_->startAtEdge();
    clearError();
    return 0;
}

// The cursor starts from the values now in the files' record buffers, which build handed to each
// slot, matched on the first `terms` order terms.
int View::setFromBuffers(int terms) {
    if (int code = build(terms)) return code;
    cursor_->startFromBuffers();
    clearError();
    return 0;
}

int View::step(bool forward) {
    // Without a cursor (never set, or invalidated by a change to the view) there is nothing to
    // read.
    if (!cursor_) {
        setError(errors::recordNotAvailable, members_[0].file->declaration().name);
        return errors::recordNotAvailable;
    }
    for (const Member& m : members_) {
        // A file closed (or reopened) since set() ends the reading.
        if (!m.file->isOpen() || m.file->connection()->serial() != cursorConnection_) {
            cursor_.reset();
            setError(errors::fileNotOpen, m.file->declaration().name);
            return errors::fileNotOpen;
        }
    }
    for (;;) {
        // The cursor's own code, such as the end of the rows or a failure, ends the step as it
        // stands.
        if (int code = cursor_->advance(forward)) return code;
        // The compiled filter is tested on every row the cursor yields, whatever part of it SQL
        // already applied.
        if (!filtered_ || filter_.isTrue()) break;
    }
    for (std::size_t s = 0; s < members_.size(); ++s) {
        File& file = *members_[s].file;
        // A row id of 0 neither counts any bytes nor gives the file a row to write back.
        const std::int64_t row = cursor_->rowId(static_cast<int>(s));
        // A row read in part is not one to write back.
        file.holdRow(wanted_.empty() ? row : 0, cursor_->revision(static_cast<int>(s)),
                     cursor_->readWhole(static_cast<int>(s)));
        // The count grows by a whole record for each row of the member, even when only some of its
        // fields were read.
        if (row) file.bytesRead_ += file.declaration().recordSize;
    }
    clearError();
    return 0;
}

int View::next() { return step(true); }
int View::previous() { return step(false); }

}  // namespace krv
