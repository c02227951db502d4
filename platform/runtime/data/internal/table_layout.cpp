/*
 * Works out, once per declaration, how a declared file's fields map to SQLite columns, and builds
 * the SQL text used to read and write it. The constructor checks every field against the record
 * size, collects the stored columns, and gathers the bytes no stored field covers into reserved
 * ranges. It then turns each key into ordered parts with collations. Any failure leaves a message
 * in problem_ and returns before buildStatements runs. The fixed statements are built once, while
 * updateSql, indexSql and the other builders compose their text on each call from columns_ and
 * keys_.
 */
#include "platform/runtime/data/internal/table_layout.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/internal/reservations.h"

namespace krv {
namespace {

// Byte, Short, Long, the unsigned types and any type not listed fall to INTEGER. A decimal keeps
// its digits and places: 9 digits with 2 places gives DECIMAL_TEXT(9,2).
std::string columnType(const FieldDecl& f) {
    switch (f.type) {
        case FieldType::String: return "TEXT";
        case FieldType::Decimal:
            return "DECIMAL_TEXT(" + std::to_string(f.digits) + "," + std::to_string(f.places) + ")";
        case FieldType::Real: return "REAL";
        case FieldType::Date: return "DATE_TEXT";
        case FieldType::Time: return "TIME_TEXT";
        case FieldType::Reserved: return "BLOB";
        default: return "INTEGER";
    }
}

// The bytes a field's type must occupy in the record; the constructor rejects a field declared
// with any other size. A decimal takes digits/2+1 bytes, so 9 digits need 5 and 10 digits need 6.
// Strings, reserved and unlisted types keep their declared size.
std::uint32_t expectedSize(const FieldDecl& f) {
    switch (f.type) {
        case FieldType::Decimal: return static_cast<std::uint32_t>(f.digits / 2 + 1);
        case FieldType::Real: return 8;
        case FieldType::Byte: return 1;
        case FieldType::Short:
        case FieldType::UShort: return 2;
        case FieldType::Long:
        case FieldType::ULong:
        case FieldType::Date:
        case FieldType::Time: return 4;
        default: return f.size;
    }
}

// `text` between two `mark`s, each mark inside it doubled.
std::string quoted(std::string_view text, char mark) {
    // Example: quoted("O'Neil", '\'') gives 'O''Neil', the SQL way of writing a mark inside a
    // literal or a name.
    std::string out(1, mark);
    for (char c : text) {
        if (c == mark) out += mark;
        out += c;
    }
    return out + mark;
}

// Two stored fields of one type that SQLite orders as the module does: decimals compare
// as REAL, exact up to 15 digits.
bool comparable(const FileDecl& decl, int a, int b) {
    // Negative indexes are fieldIndex's not-found result, so a partial key that names an unknown
    // field or limit is refused here before any indexing.
    if (a < 0 || b < 0) return false;
    const FieldDecl& first = decl.fields[static_cast<std::size_t>(a)];
    const FieldDecl& second = decl.fields[static_cast<std::size_t>(b)];
    if (first.type != second.type || first.type == FieldType::Reserved) return false;
    return first.type != FieldType::Decimal || (first.digits <= 15 && second.digits <= 15);
}

}  // namespace

std::string quoteName(std::string_view name) { return quoted(name, '"'); }

std::string slotAlias(int slot) { return "t" + std::to_string(slot); }

// Layouts are cached by the declaration's address, under a mutex so that concurrent first uses
// build just one. The map never erases an entry, so the returned reference outlives the call, and
// a layout with a problem is cached too. Two distinct FileDecl objects with equal contents get
// separate layouts.
const TableLayout& TableLayout::of(const FileDecl& decl) {
    static std::mutex mutex;
    static std::map<const FileDecl*, std::unique_ptr<TableLayout>> layouts;
    std::lock_guard lock(mutex);
    auto& slot = layouts[&decl];
    if (!slot) slot = std::make_unique<TableLayout>(decl);
    return *slot;
}

TableLayout::TableLayout(const FileDecl& decl) : decl_(decl), table_(quoteName(decl.name)) {
    // Marks the record bytes that stored fields occupy. The others, the bytes of Reserved fields
    // included, end up in the blob.
    std::vector<bool> covered(decl.recordSize, false);
    for (std::size_t i = 0; i < decl.fields.size(); ++i) {
        const FieldDecl& f = decl.fields[i];
        // The first field that lies outside the record, is empty or has the wrong size for its
        // type sets problem_. Construction stops there, with columns and keys only partly
        // gathered.
        if (f.offset + f.size > decl.recordSize || f.size == 0 || f.size != expectedSize(f)) {
            problem_ = "field " + std::string(f.name) + " does not fit the record";
            return;
        }
        if (f.type == FieldType::Reserved) continue;
        // A leading underscore or the name Reserved would clash with the hidden _Revision and
        // Reserved columns.
        if (f.name.empty() || f.name.front() == '_' || f.name == "Reserved") {
            problem_ = "field name \"" + std::string(f.name) + "\" cannot be a column";
            return;
        }
        columns_.push_back(static_cast<int>(i));
        for (std::uint32_t b = f.offset; b < f.offset + f.size; ++b) covered[b] = true;
    }
    for (std::uint32_t b = 0; b < decl.recordSize; ++b) {
        if (covered[b]) continue;
        // Adjacent uncovered bytes extend the last range. In a 10-byte record whose fields cover
        // bytes 0-3 and 6-7, the ranges become (4,2) and (8,2), and reservedSize_ becomes 4.
        if (!reserved_.empty() && reserved_.back().first + reserved_.back().second == b) {
            ++reserved_.back().second;
        } else {
            reserved_.emplace_back(b, 1);
        }
        ++reservedSize_;
    }
    for (std::size_t k = 0; k < decl.keys.size(); ++k) {
        const KeyDecl& key = decl.keys[k];
        KeyLayout layout{&key, {}};
        for (const KeyComponent& c : key.components) {
            int field = fieldIndex(c.field);
            // A key part must name a non-reserved field. A name that differs only in case still
            // matches, since fieldIndex ignores ASCII case.
            if (field < 0 || decl.fields[static_cast<std::size_t>(field)].type == FieldType::Reserved) {
                problem_ = "key " + std::string(key.name) + " names an unknown field " + std::string(c.field);
                return;
            }
            FieldType type = decl.fields[static_cast<std::size_t>(field)].type;
            std::string_view collation;
            // Decimal text is ordered by the decimal collation, and strings by the
            // case-insensitive or code-page collation the key asks for; other types use binary
            // order. Date and time parts are flagged so that lookups compare them with IS.
            if (type == FieldType::Decimal) collation = decimalCollation;
            if (type == FieldType::String) collation = key.caseInsensitive ? noCaseCollation : cp1252Collation;
            layout.parts.push_back(
                {field, c.descending, collation, type == FieldType::Date || type == FieldType::Time});
        }
        if (layout.parts.empty()) {
            problem_ = "key " + std::string(key.name) + " has no fields";
            return;
        }
        // A partial key needs its field and its limit to both be stored fields of one comparable
        // type.
        if (!key.only.field.empty()) {
            layout.onlyField = fieldIndex(key.only.field);
            layout.onlyLimit = fieldIndex(key.only.limit);
            if (!comparable(decl, layout.onlyField, layout.onlyLimit)) {
                problem_ = "key " + std::string(key.name) + " cannot compare " + std::string(key.only.field) +
                           " with " + std::string(key.only.limit);
                return;
            }
        }
        // The auto-numbered field is the key's last part and must be integral. A second
        // auto-numbered key is refused, so autoKey_ names at most one key.
        if (key.autoNumber) {
            FieldType type = decl.fields[static_cast<std::size_t>(layout.parts.back().field)].type;
            bool integral = type == FieldType::Byte || type == FieldType::Short || type == FieldType::UShort ||
                            type == FieldType::Long || type == FieldType::ULong;
            if (!integral || autoKey_ >= 0) {
                problem_ = "key " + std::string(key.name) + " cannot be auto-numbered";
                return;
            }
            autoKey_ = static_cast<int>(k);
        }
        keys_.push_back(std::move(layout));
    }
    buildStatements();
}

void TableLayout::buildStatements() {
    // Nullable parts use IS, so a NULL date or time matches a NULL parameter, which = never does.
    auto equalTo = [&](const KeyPart& part, int param) {
        return partExpression(part, {}) + (part.nullable ? " IS ?" : " = ?") + std::to_string(param);
    };
    // The parameter a stored field binds to.
    auto paramOf = [&](int field) {
        // Parameters follow columns_ order from ?1, so the field at columns_[2] binds to ?3.
        int param = 1;
        for (int c : columns_) {
            if (c == field) break;
            ++param;
        }
        return param;
    };
    for (const KeyLayout& k : keys_) {
        std::string where, order;
        for (std::size_t p = 0; p < k.parts.size(); ++p) {
            where += (p ? " AND " : "") + equalTo(k.parts[p], static_cast<int>(p) + 1);
            order += partExpression(k.parts[p], {}) + (k.parts[p].descending ? " DESC, " : " ASC, ");
        }
        // The partial key's condition is repeated, so only rows its index holds can be found.
        if (k.onlyField >= 0) where += " AND " + keyCondition(k, {});
        std::string get = "SELECT " + selectList({});
        get.append(" FROM ").append(table_).append(" WHERE ").append(where).append(" ORDER BY ").append(order);
        getSql_.push_back(get.append("rowid LIMIT 1"));
    }
    // The last field of the auto-numbered key; null when the file has none.
    const FieldDecl* numbered =
        autoKey_ < 0 ? nullptr : &decl_.fields[static_cast<std::size_t>(keys_[static_cast<std::size_t>(autoKey_)].parts.back().field)];
    const std::string reservations = std::string(reservationTable);
    const std::string ofThisFile = " WHERE TableName = " + quoted(decl_.name, '\'');
    // The next number: above the highest among the rows that share the key's leading fields
    // (bound from parameter `first` on) and above every number reserved on the file.
    auto nextNumber = [&](auto firstParam) {
        const KeyLayout& key = keys_[static_cast<std::size_t>(autoKey_)];
        std::string prefix;
        for (std::size_t p = 0; p + 1 < key.parts.size(); ++p)
            prefix += (prefix.empty() ? " WHERE " : " AND ") + equalTo(key.parts[p], firstParam(key.parts[p].field, p));
        // Example: for a key (Branch, Number), where rows of the bound branch reach 41 and the
        // reservations on this file reach 45, the result is 46. With no rows and no reservations,
        // IFNULL turns both to 0, giving 1. The reservation maximum covers the whole file, not
        // just the prefix.
        return "MAX((SELECT IFNULL(MAX(" + quoteName(numbered->name) + "), 0) FROM " + table_ + prefix +
               "), (SELECT IFNULL(MAX(Number), 0) FROM " + reservations + ofThisFile + ")) + 1";
    };
    // Variant 0 binds every stored column. Variant 1 computes the numbered field inside the INSERT
    // but still advances param, so every other field keeps the parameter number it has in variant
    // 0.
    for (int variant = 0; variant < 2; ++variant) {
        // Every new row starts at revision 0.
        std::string columns = "_Revision", values = "0";
        int param = 1;
        for (int i : columns_) {
            const FieldDecl& f = decl_.fields[static_cast<std::size_t>(i)];
            columns += ", " + quoteName(f.name);
            if (variant == 1 && &f == numbered) {
                values += ", " + nextNumber([&](int field, std::size_t) { return paramOf(field); });
            } else {
                values += ", ?" + std::to_string(param);
            }
            ++param;
        }
        if (hasReserved()) {
            columns += ", Reserved";
            values += ", ?" + std::to_string(param);
        }
        insertSql_[variant] = "INSERT INTO " + table_;
        insertSql_[variant]
            .append(" (")
            .append(columns)
            .append(") VALUES (")
            .append(values)
            .append(") RETURNING rowid");
        // The numbered insert also returns the number it chose.
        if (variant == 1 && numbered) insertSql_[variant] += ", " + quoteName(numbered->name);
    }
    if (numbered) {
        // Leading part p binds at p+4, so a key (Branch, Year, Number) reads Branch at ?4 and Year
        // at ?5.
        reserveSql_ = "INSERT INTO " + reservations +
                      " (TableName, Number, Process, ProcessStart, Connection, Since) VALUES (" + quoted(decl_.name, '\'') +
                      ", " + nextNumber([](int, std::size_t p) { return static_cast<int>(p) + 4; }) +
                      ", ?1, ?2, ?3, datetime('now')) RETURNING Number";
        releaseSql_ = "DELETE FROM " + reservations + ofThisFile + " AND Number = ?1 AND Process = ?2 AND Connection = ?3";
        // Stale means a reservation on this file whose owner the SQL function krv_owner_alive
        // reports as gone. staleSql only tests whether one exists; purgeSql deletes them all.
        const std::string stale = ofThisFile + " AND NOT krv_owner_alive(Process, ProcessStart, Connection)";
        staleSql_ = "SELECT 1 FROM " + reservations + stale + " LIMIT 1";
        purgeSql_ = "DELETE FROM " + reservations + stale;
    }
    // Matching the revision as well as the rowid means a row changed since it was read is left
    // alone: the statement affects no row.
    deleteSql_ = "DELETE FROM " + table_ + " WHERE rowid = ?1 AND _Revision = ?2";
    revisionSql_ = "SELECT _Revision FROM " + table_ + " WHERE rowid = ?1";
    countSql_ = "SELECT count(*) FROM " + table_;
}

std::string TableLayout::updateSql(const std::vector<int>& fields, bool reserved) const {
    std::string sets = "_Revision = _Revision + 1";
    int param = 1;
    // Example: fields {3, 5} with the blob bind field 3 at ?1, field 5 at ?2, Reserved at ?3,
    // rowid at ?4 and revision at ?5.
    for (int i : fields) sets += ", " + quoteName(decl_.fields[static_cast<std::size_t>(i)].name) + " = ?" + std::to_string(param++);
    if (reserved) sets += ", Reserved = ?" + std::to_string(param++);
    return "UPDATE " + table_ + " SET " + sets + " WHERE rowid = ?" + std::to_string(param) + " AND _Revision = ?" +
           std::to_string(param + 1);
}

// A linear search with ASCII case folding through tolower. When names differ only by case, the
// first declared field wins.
int TableLayout::fieldIndex(std::string_view name) const {
    for (std::size_t i = 0; i < decl_.fields.size(); ++i) {
        const std::string_view f = decl_.fields[i].name;
        if (f.size() == name.size() &&
            std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            })) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<std::string> TableLayout::columnNames() const {
    std::vector<std::string> names{"_Revision"};
    for (int i : columns_) names.emplace_back(decl_.fields[static_cast<std::size_t>(i)].name);
    if (hasReserved()) names.emplace_back("Reserved");
    return names;
}

TableLayout::MissingColumns TableLayout::missingColumns(const std::set<std::string>& present,
                                                        const std::set<std::string>& recorded) const {
    MissingColumns missing;
    if (!present.count("_Revision")) missing.lost.emplace_back("_Revision");
    // Whether a field column after the one at each place is present.
    std::vector<bool> presentAfter(columns_.size(), false);
    // presentAfter[n] is true when any stored column after position n exists. With columns A, B, C
    // and only C present, it is {true, true, false}, so without a record A and B count as lost.
    // With only A present, B and C are added instead.
    for (std::size_t n = columns_.size(); n-- > 1;) {
        presentAfter[n - 1] =
            presentAfter[n] || present.count(std::string(decl_.fields[static_cast<std::size_t>(columns_[n])].name));
    }
    for (std::size_t n = 0; n < columns_.size(); ++n) {
        const FieldDecl& f = decl_.fields[static_cast<std::size_t>(columns_[n])];
        std::string name(f.name);
        if (present.count(name)) continue;
        if (recorded.empty() ? presentAfter[n] : recorded.count(name) > 0) {
            missing.lost.push_back(std::move(name));
        } else {
            // The column is added with its declared type and no default, so the rows already there
            // hold NULL in it.
            missing.added.push_back(
                {name, "ALTER TABLE " + table_ + " ADD COLUMN " + quoteName(f.name) + " " + columnType(f)});
        }
    }
    if (hasReserved() && !present.count("Reserved")) missing.lost.emplace_back("Reserved");
    return missing;
}

std::string TableLayout::indexName(std::size_t k) const {
    // Returned unquoted; indexSql quotes it.
    return std::string(decl_.name) + "_" + std::string(keys_[k].decl->name);
}

std::vector<std::string> TableLayout::createStatements() const {
    // NOT NULL DEFAULT 0 lets a row inserted without a revision still start at 0.
    std::string create = "CREATE TABLE IF NOT EXISTS " + table_ + " (_Revision INTEGER NOT NULL DEFAULT 0";
    for (int i : columns_) {
        const FieldDecl& f = decl_.fields[static_cast<std::size_t>(i)];
        create += ", " + quoteName(f.name) + " " + columnType(f);
    }
    if (hasReserved()) create += ", Reserved BLOB";
    create += ")";
    std::vector<std::string> statements{create};
    // The reservation table is created only for a file with an auto-numbered key.
    if (autoKey_ >= 0) statements.push_back(reservationTableSql());
    for (std::size_t k = 0; k < keys_.size(); ++k) {
        std::string index = indexSql(k);
        // indexSql keeps the exact schema form used for comparison, so IF NOT EXISTS is spliced in
        // only here, just after " INDEX " (7 characters).
        index.insert(index.find(" INDEX ") + 7, "IF NOT EXISTS ");
        statements.push_back(index);
    }
    return statements;
}

std::string TableLayout::indexSql(std::size_t k) const {
    const KeyLayout& key = keys_[k];
    std::string index = std::string("CREATE ") + (key.decl->unique ? "UNIQUE " : "") + "INDEX " +
                        quoteName(indexName(k)) + " ON " + table_ + " (";
    for (std::size_t p = 0; p < key.parts.size(); ++p) {
        if (p) index += ", ";
        index += partExpression(key.parts[p], {});
        if (key.parts[p].descending) index += " DESC";
    }
    index += ")";
    if (key.onlyField >= 0) index += " WHERE " + keyCondition(key, {});
    return index;
}

std::string TableLayout::collisionSql(std::size_t k) const {
    const KeyLayout& key = keys_[k];
    std::string shown, grouped;
    for (std::size_t p = 0; p < key.parts.size(); ++p) {
        if (p) {
            shown += " || ' / ' || ";
            grouped += ", ";
        }
        // Values are shown raw, with NULL as empty, but rows are grouped by the collated
        // expression. Rows equal under the key's collation yet different in text therefore fall
        // into one group.
        shown += "IFNULL(" + quoteName(decl_.fields[static_cast<std::size_t>(key.parts[p].field)].name) + ", '')";
        grouped += partExpression(key.parts[p], {});
    }
    // The inner query gives one row per colliding group, its members' values joined, and at most
    // five groups. The outer group_concat joins them with "; " and yields NULL when there are
    // none.
    std::string sql = "SELECT group_concat(ids, '; ') FROM (SELECT '\"' || group_concat(" + shown +
                      ", '\", \"') || '\"' AS ids FROM " + table_;
    if (key.onlyField >= 0) sql += " WHERE " + keyCondition(key, {});
    return sql + " GROUP BY " + grouped + " HAVING count(*) > 1 LIMIT 5)";
}

std::string TableLayout::selectList(std::string_view alias) const {
    std::string list = selectList(alias, columns_);
    // The blob comes last, matching readColumnCount.
    if (hasReserved()) list += ", " + (alias.empty() ? std::string() : std::string(alias) + ".") + "Reserved";
    return list;
}

std::string TableLayout::selectList(std::string_view alias, const std::vector<int>& fields) const {
    std::string prefix = alias.empty() ? std::string() : std::string(alias) + ".";
    // rowid and _Revision always lead, so the record's own columns start at result column 2.
    std::string list = prefix + "rowid, " + prefix + "_Revision";
    for (int i : fields) list += ", " + prefix + quoteName(decl_.fields[static_cast<std::size_t>(i)].name);
    return list;
}

std::string TableLayout::keyCondition(const KeyLayout& key, std::string_view alias) const {
    if (key.onlyField < 0) return {};
    const std::string prefix = alias.empty() ? std::string() : std::string(alias) + ".";
    auto value = [&](int field) {
        const FieldDecl& f = decl_.fields[static_cast<std::size_t>(field)];
        const std::string column = prefix + quoteName(f.name);
        // Decimal columns are cast to REAL so the comparison is numeric; comparable allows this
        // only up to 15 digits.
        return f.type == FieldType::Decimal ? "CAST(" + column + " AS REAL)" : column;
    };
    return value(key.onlyField) + " < " + value(key.onlyLimit);
}

std::string TableLayout::partExpression(const KeyPart& part, std::string_view alias) const {
    std::string expr = alias.empty() ? std::string() : std::string(alias) + ".";
    expr += quoteName(decl_.fields[static_cast<std::size_t>(part.field)].name);
    // No COLLATE clause for binary-ordered parts.
    if (!part.collation.empty()) expr += " COLLATE " + std::string(part.collation);
    return expr;
}

}  // namespace krv
