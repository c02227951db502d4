#include "platform/runtime/data/internal/cursor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/column_codec.h"

namespace krv {
namespace {

// The stretches of a record (offset, size) that none of `fields` covers.
std::vector<std::pair<std::size_t, std::size_t>> runsOutside(const FileDecl& decl, const std::vector<int>& fields) {
    std::vector<bool> covered(decl.recordSize, false);
    for (int field : fields) {
        const FieldDecl& f = decl.fields[static_cast<std::size_t>(field)];
        std::fill_n(covered.begin() + static_cast<std::ptrdiff_t>(f.offset), f.size, true);
    }
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = 0; at < covered.size();) {
        if (covered[at]) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < covered.size() && !covered[at]) ++at;
        runs.emplace_back(start, at - start);
    }
    return runs;
}

}  // namespace

Cursor::Cursor(Connection& connection, CursorQuery query) : connection_(connection), query_(std::move(query)) {
    std::size_t records = 0;
    for (const CursorSlot& slot : query_.slots) {
        const FileDecl& decl = slot.layout->decl();
        std::vector<std::uint8_t> blank(decl.recordSize, 0);
        for (const FieldDecl& f : decl.fields) clearField(f, blank.data());
        blankRecords_.push_back(std::move(blank));
        slotOffsets_.push_back(stride_);
        std::vector<std::size_t> fieldOffsets;
        std::vector<FieldRun> fieldRuns;
        for (int field : slot.fields) {
            const FieldDecl& f = decl.fields[static_cast<std::size_t>(field)];
            fieldOffsets.push_back(stride_);
            // Fields next to each other both in the page and in the record are copied as one.
            if (!fieldRuns.empty() && fieldRuns.back().page + fieldRuns.back().size == stride_ &&
                fieldRuns.back().record + fieldRuns.back().size == f.offset)
                fieldRuns.back().size += f.size;
            else
                fieldRuns.push_back({stride_, f.offset, f.size});
            stride_ += f.size;
        }
        if (slot.fields.empty()) stride_ += decl.recordSize;
        fieldOffsets_.push_back(std::move(fieldOffsets));
        fieldRuns_.push_back(std::move(fieldRuns));
        blankRuns_.push_back(slot.fields.empty() ? std::vector<std::pair<std::size_t, std::size_t>>()
                                                 : runsOutside(decl, slot.fields));
        recordOffsets_.push_back(records);
        records += decl.recordSize;
        tableChanges_.push_back(&connection_.tableChanges(decl.name));
    }
    const std::size_t slots = query_.slots.size();
    position_.assign(records, 0);
    positionIds_.assign(slots, 0);
    currentIds_.assign(slots, 0);
    currentRevisions_.assign(slots, 0);
    currentWhole_.assign(slots, 1);
}

void Cursor::startAtEdge() {
    start_ = Start::Edge;
    pageCount_ = pageNext_ = 0;
    failedAfterPage_.reset();
    pageSize_ = firstPage;
    pageChanges_ = stamp();
}

void Cursor::startFromBuffers() {
    for (std::size_t s = 0; s < query_.slots.size(); ++s) {
        std::memcpy(position_.data() + recordOffsets_[s], query_.slots[s].buffer,
                    query_.slots[s].layout->decl().recordSize);
    }
    start_ = Start::Buffers;
    pageCount_ = pageNext_ = 0;
    failedAfterPage_.reset();
    pageSize_ = firstPage;
    pageChanges_ = stamp();
}

std::string Cursor::predicate(bool forward, Start start, int firstParam) const {
    if (start == Start::Edge) return {};
    const bool inclusive = start == Start::Buffers;
    const int count = inclusive ? query_.startTerms : static_cast<int>(query_.order.size());
    if (count == 0) return {};
    auto expression = [&](const OrderTerm& t, bool collated = true) {
        const CursorSlot& slot = query_.slots[static_cast<std::size_t>(t.slot)];
        if (t.field == rowIdTerm) {
            return slot.optional ? "IFNULL(" + slotAlias(t.slot) + ".rowid, 0)" : slotAlias(t.slot) + ".rowid";
        }
        KeyPart part{t.field, t.descending, collated ? t.collation : std::string_view(), t.nullable};
        return slot.layout->partExpression(part, slotAlias(t.slot));
    };
    // "After" in reading order: ascending terms read upwards when going forward.
    auto upwards = [&](const OrderTerm& t) { return t.descending != forward; };

    bool sameWay = true;
    for (int i = 0; i < count; ++i) {
        const OrderTerm& t = query_.order[static_cast<std::size_t>(i)];
        if (t.nullable || upwards(t) != upwards(query_.order[0])) sameWay = false;
    }
    if (sameWay) {
        // One row-value comparison, which SQLite turns into a single index seek. It seeks only
        // while the columns stand bare, so a term's collation goes with its value (SQLite
        // compares in the collation of either side).
        std::string left, right;
        for (int i = 0; i < count; ++i) {
            const OrderTerm& t = query_.order[static_cast<std::size_t>(i)];
            left += (i ? ", " : "") + expression(t, false);
            right += (i ? ", ?" : "?") + std::to_string(firstParam + i);
            if (t.field != rowIdTerm && !t.collation.empty()) right += " COLLATE " + std::string(t.collation);
        }
        std::string op = upwards(query_.order[0]) ? (inclusive ? ">=" : ">") : (inclusive ? "<=" : "<");
        return "(" + left + ") " + op + " (" + right + ")";
    }
    // Nested form: t1 after-or-equal v1 AND (t1 after v1 OR (t2 ... )).
    auto compare = [&](const OrderTerm& t, int param, bool orEqual) {
        std::string e = expression(t);
        std::string v = "?" + std::to_string(param);
        bool up = upwards(t);
        if (!t.nullable) return "(" + e + (up ? (orEqual ? " >= " : " > ") : (orEqual ? " <= " : " < ")) + v + ")";
        // NULL (no date, no time) sorts before every value.
        if (up) {
            return orEqual ? "(" + e + " >= " + v + " OR " + v + " IS NULL)"
                           : "(" + e + " > " + v + " OR (" + v + " IS NULL AND " + e + " IS NOT NULL))";
        }
        return orEqual ? "(" + e + " <= " + v + " OR " + e + " IS NULL)"
                       : "(" + e + " < " + v + " OR (" + e + " IS NULL AND " + v + " IS NOT NULL))";
    };
    std::string sql;
    for (int i = count - 1; i >= 0; --i) {
        const OrderTerm& t = query_.order[static_cast<std::size_t>(i)];
        int param = firstParam + i;
        if (i == count - 1) {
            sql = compare(t, param, inclusive);
        } else {
            std::string nested = "(" + compare(t, param, true);
            nested.append(" AND (").append(compare(t, param, false)).append(" OR ").append(sql).append("))");
            sql = std::move(nested);
        }
    }
    return sql;
}

sqlite3_stmt* Cursor::statementFor(bool forward, Start start) {
    sqlite3_stmt*& cached = statements_[forward ? 1 : 0][static_cast<int>(start)];
    if (cached) return cached;
    std::string columns;
    for (std::size_t s = 0; s < query_.slots.size(); ++s) columns += (s ? ", " : "") + selectList(s);
    cached = connection_.statement(pageSql(forward, start, columns), query_.fileName);
    return cached;
}

std::string Cursor::selectList(std::size_t s) const {
    const CursorSlot& slot = query_.slots[s];
    return slot.fields.empty() ? slot.layout->selectList(slotAlias(static_cast<int>(s)))
                               : slot.layout->selectList(slotAlias(static_cast<int>(s)), slot.fields);
}

std::string Cursor::pageSql(bool forward, Start start, const std::string& columns) const {
    std::string sql = "SELECT " + columns + " " + query_.from;
    const int firstParam = query_.whereParams + 1;
    std::string position = predicate(forward, start, firstParam);
    const std::string& positioned = query_.positionedWhere[forward ? 1 : 0];
    const std::string& where = position.empty() || positioned.empty() ? query_.where : positioned;
    if (!where.empty() || !position.empty()) {
        sql += " WHERE ";
        if (!where.empty()) sql += "(" + where + ")";
        if (!where.empty() && !position.empty()) sql += " AND ";
        sql += position;
    }
    sql += " ORDER BY ";
    for (std::size_t i = 0; i < query_.order.size(); ++i) {
        const OrderTerm& t = query_.order[i];
        const CursorSlot& slot = query_.slots[static_cast<std::size_t>(t.slot)];
        if (i) sql += ", ";
        if (t.field == rowIdTerm) {
            // An outer join's missing row (NULL) sorts where its position's 0 does: before every
            // row id going up, after them going down. The bare row id lets SQLite hand out the
            // joined rows in their index's order; sorting each primary row's rows would read
            // the next primary row before handing this one's out, and a failure there would
            // take the rows before it along.
            sql += slotAlias(t.slot) + ".rowid";
        } else {
            sql += slot.layout->partExpression({t.field, t.descending, t.collation, t.nullable}, slotAlias(t.slot));
        }
        sql += (t.descending == forward) ? " DESC" : " ASC";
    }
    sql += " LIMIT ?" + std::to_string(firstParam + static_cast<int>(query_.order.size()));
    return sql;
}

int Cursor::bindPosition(sqlite3_stmt* stmt, Start start, int firstParam) const {
    if (start == Start::Edge) return SQLITE_OK;
    const int count = start == Start::Buffers ? query_.startTerms : static_cast<int>(query_.order.size());
    for (int i = 0; i < count; ++i) {
        const OrderTerm& t = query_.order[static_cast<std::size_t>(i)];
        const auto s = static_cast<std::size_t>(t.slot);
        int rc = t.field == rowIdTerm
                     ? sqlite3_bind_int64(stmt, firstParam + i, positionIds_[s])
                     : bindField(stmt, firstParam + i,
                                 query_.slots[s].layout->decl().fields[static_cast<std::size_t>(t.field)],
                                 position_.data() + recordOffsets_[s]);
        if (rc != SQLITE_OK) return rc;
    }
    return SQLITE_OK;
}

int Cursor::bindPage(sqlite3_stmt* stmt) const {
    const int firstParam = query_.whereParams + 1;
    int rc = query_.bindWhere ? query_.bindWhere(stmt) : static_cast<int>(SQLITE_OK);
    if (rc == SQLITE_OK) rc = bindPosition(stmt, start_, firstParam);
    if (rc == SQLITE_OK) rc = sqlite3_bind_int(stmt, firstParam + static_cast<int>(query_.order.size()), pageSize_);
    return rc;
}

int Cursor::fetch(bool forward) {
    pageCount_ = pageNext_ = 0;  // the page is overwritten below
    failedAfterPage_.reset();
    sqlite3_stmt* stmt = statementFor(forward, start_);
    if (!stmt) return namingTheTable(errorCode(), forward);
    connection_.beforeStep(stmt);
    int rc = bindPage(stmt);
    if (rc != SQLITE_OK) {
        sqlite3_reset(stmt);
        return connection_.report(rc, query_.fileName);
    }
    const std::size_t slots = query_.slots.size();
    if (pageRows_ < pageSize_) {
        // Nothing of the old page is kept, so the larger one is neither copied nor cleared.
        pageRows_ = pageSize_;
        page_ = std::make_unique_for_overwrite<std::uint8_t[]>(stride_ * static_cast<std::size_t>(pageRows_));
        pageIds_.resize(slots * static_cast<std::size_t>(pageRows_));
        pageRevisions_.resize(slots * static_cast<std::size_t>(pageRows_));
        pageWhole_.resize(slots * static_cast<std::size_t>(pageRows_));
    }
    int count = 0;
    int failure = 0;
    while (!failure && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        int column = 0;
        for (std::size_t s = 0; s < slots && !failure; ++s) {
            const CursorSlot& slot = query_.slots[s];
            std::size_t at = static_cast<std::size_t>(count) * slots + s;
            std::uint8_t* row = pageRow(count);
            pageWhole_[at] = 1;
            const char* unsound = nullptr;
            if (slot.optional && sqlite3_column_type(stmt, column) == SQLITE_NULL) {  // outer join without a match
                pageIds_[at] = 0;
                pageRevisions_[at] = 0;
            } else if ((unsound = unsoundRow(stmt, column,
                                             slot.fields.empty() ? slot.layout->readColumnCount()
                                                                 : static_cast<int>(slot.fields.size())))) {
                // The row of this slot's table is the one that cannot be read.
                failure = connection_.reportUnsoundRow(slot.layout->decl().name, unsound);
            } else if (slot.fields.empty()) {
                bool whole = true;
                pageIds_[at] = readRecord(stmt, column, *slot.layout, row + slotOffsets_[s], pageRevisions_[at], whole);
                pageWhole_[at] = whole ? 1 : 0;
            } else {
                pageIds_[at] =
                    readFields(stmt, column, *slot.layout, slot.fields, row, fieldOffsets_[s], pageRevisions_[at]);
            }
            column += 2 + (slot.fields.empty() ? slot.layout->readColumnCount() : static_cast<int>(slot.fields.size()));
        }
        if (!failure) ++count;
    }
    if (failure)
        sqlite3_reset(stmt);
    else if ((failure = connection_.endStep(stmt, rc, query_.fileName)))
        failure = namingTheTable(failure, forward);
    if (failure && count == 0) return failure;
    // The rows read before a failure are handed out first; the failure comes where they end,
    // so that a walk stops at the row that could not be read and counts those before it.
    if (failure) failedAfterPage_ = std::make_pair(failure, threadError());
    pageCount_ = count;
    pageNext_ = 0;
    pageForward_ = forward;
    pageChanges_ = stamp();
    if (pageSize_ < largestPage) pageSize_ *= 2;
    return 0;
}

void Cursor::unpack(int row, std::size_t s, std::uint8_t* record) const {
    const CursorSlot& slot = query_.slots[s];
    const std::uint8_t* from = pageRow(row);
    if (pageIds_[static_cast<std::size_t>(row) * query_.slots.size() + s] == 0) {
        std::memcpy(record, blankRecords_[s].data(), blankRecords_[s].size());
    } else if (slot.fields.empty()) {
        std::memcpy(record, from + slotOffsets_[s], slot.layout->decl().recordSize);
    } else {
        // The fields read from the page, every other byte blank: each byte written once.
        for (const auto& [offset, size] : blankRuns_[s])
            std::memcpy(record + offset, blankRecords_[s].data() + offset, size);
        for (const FieldRun& run : fieldRuns_[s]) std::memcpy(record + run.record, from + run.page, run.size);
    }
}

void Cursor::deliver(int row) {
    const std::size_t slots = query_.slots.size();
    for (std::size_t s = 0; s < slots; ++s) {
        std::size_t at = static_cast<std::size_t>(row) * slots + s;
        currentIds_[s] = pageIds_[at];
        currentRevisions_[s] = pageRevisions_[at];
        currentWhole_[s] = pageWhole_[at];
        unpack(row, s, query_.slots[s].buffer);
    }
}

std::uint64_t Cursor::stamp() const {
    std::uint64_t sum = connection_.changes();
    for (const std::uint64_t* changes : tableChanges_) sum += *changes;
    return sum;
}

bool Cursor::pageSurvivesWriteOf(std::int64_t rowid, bool sameOrder) const {
    if (pageNext_ == 0 || query_.slots.size() != 1 || !query_.slots[0].fields.empty() || pageChanges_ != stamp())
        return false;
    if (pageIds_[static_cast<std::size_t>(pageNext_ - 1)] != rowid) return false;
    if (!sameOrder) return true;
    const std::uint8_t* read = pageRow(pageNext_ - 1);
    const std::uint8_t* now = query_.slots[0].buffer;
    for (const OrderTerm& t : query_.order) {
        if (t.field == rowIdTerm) continue;
        const FieldDecl& f = query_.slots[0].layout->decl().fields[static_cast<std::size_t>(t.field)];
        if (std::memcmp(read + f.offset, now + f.offset, f.size) != 0) return false;
    }
    return true;
}

int Cursor::namingTheTable(int code, bool forward) const {
    if (code != errors::fileSystemError || query_.slots.size() < 2) return code;
    ThreadError error = threadError();
    const auto naming = [&](std::size_t s) {
        error.fileName = query_.slots[s].layout->decl().name;
        setThreadError(std::move(error));
        return code;
    };
    for (std::size_t s = 1; s < query_.slots.size(); ++s) {
        const std::string alias = "t" + std::to_string(s) + ".";
        const std::size_t at = error.driverMessage.find(alias);
        if (at != std::string::npos && (at == 0 || error.driverMessage[at - 1] == ' ')) return naming(s);
    }
    // A damaged page is told without its table ("database disk image is malformed"): the
    // first of the statement's tables that SQLite's own check finds damaged is the one.
    for (std::size_t s = 0; s < query_.slots.size(); ++s)
        if (!connection_.tableSound(query_.slots[s].layout->decl().name)) return naming(s);
    // A value that cannot be worked out (an overflow) is told without its table either: the
    // joined table whose own columns of the same rows fail to read is the one.
    for (std::size_t s = 1; s < query_.slots.size(); ++s)
        if (columnsFail(s, forward)) return naming(s);
    setThreadError(std::move(error));
    return code;
}

bool Cursor::columnsFail(std::size_t s, bool forward) const {
    sqlite3_stmt* stmt = connection_.statement(pageSql(forward, start_, selectList(s)), query_.fileName);
    if (!stmt) return false;
    connection_.beforeStep(stmt);
    int rc = bindPage(stmt);
    if (rc != SQLITE_OK) {
        sqlite3_reset(stmt);
        return false;
    }
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    sqlite3_reset(stmt);
    return rc != SQLITE_DONE;
}

int Cursor::advance(bool forward) {
    const bool pageUsable = pageForward_ == forward && pageChanges_ == stamp();
    if (pageUsable && pageNext_ < pageCount_) {
        deliver(pageNext_++);
        return 0;
    }
    if (pageUsable && failedAfterPage_) {
        setThreadError(failedAfterPage_->second);
        return failedAfterPage_->first;
    }
    if (pageNext_ > 0) {
        // Go on from the row handed out last.
        const std::size_t slots = query_.slots.size();
        for (std::size_t s = 0; s < slots; ++s) {
            unpack(pageNext_ - 1, s, position_.data() + recordOffsets_[s]);
            positionIds_[s] = pageIds_[static_cast<std::size_t>(pageNext_ - 1) * slots + s];
        }
        start_ = Start::After;
    }
    // Writes that staled the page may go on at every row: read on one row at a time and
    // double the page again while they do not.
    if (pageChanges_ != stamp()) pageSize_ = 1;
    if (int code = fetch(forward)) return code;
    if (pageCount_ == 0) {
        setError(errors::recordNotAvailable, query_.fileName);
        return errors::recordNotAvailable;
    }
    deliver(pageNext_++);
    return 0;
}

}  // namespace krv
