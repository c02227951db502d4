#pragma once
// How a declared file lies in its table: one typed column per field (reserved fields and
// bytes no field covers go together into one blob column "Reserved"), a hidden revision
// counter "_Revision" that every write raises, and one index per key. Built once per
// declaration and shared by every thread.
//
// Column forms: strings trimmed, UTF-8 TEXT (keys order them with the KRV1252 or KRVNOCASE
// collation, as the module compares them); DECIMAL(d,p) as TEXT of exactly p places
// ("-12.3400", every digit kept; keys order them with the KRVDECIMAL collation); DATE as
// ISO text "YYYY-MM-DD", TIME as "HH:MM:SS.hh", both NULL when zero; integers INTEGER;
// REAL REAL.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/data/file_decl.h"

namespace krv {

struct KeyPart {
    int field;               // index into FileDecl::fields
    bool descending;
    std::string_view collation;  // empty for binary order
    bool nullable;           // DATE and TIME columns hold NULL for "no value"
};

struct KeyLayout {
    const KeyDecl* decl;
    std::vector<KeyPart> parts;
    int onlyField = -1;  // a partial key: the rows where this field is below onlyLimit
    int onlyLimit = -1;
};

class TableLayout {
public:
    // The layout of `decl`, built on first use; a declaration that cannot be stored gives
    // a layout whose problem() says why.
    static const TableLayout& of(const FileDecl& decl);

    const FileDecl& decl() const { return decl_; }
    const std::string& problem() const { return problem_; }
    const std::string& table() const { return table_; }              // quoted name
    const std::vector<int>& columns() const { return columns_; }     // field indexes stored as columns
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& reservedRanges() const { return reserved_; }
    std::uint32_t reservedSize() const { return reservedSize_; }
    bool hasReserved() const { return reservedSize_ > 0; }
    const std::vector<KeyLayout>& keys() const { return keys_; }
    int autoNumberKey() const { return autoKey_; }                   // -1 when none
    int fieldIndex(std::string_view name) const;                     // -1 when not declared

    // The name of the index of key `k`: "Parts_KeyCode".
    std::string indexName(std::size_t k) const;
    // Statements that create the table and its indexes when missing.
    std::vector<std::string> createStatements() const;
    // The statement that makes the index of key `k`, in the very form SQLite keeps in its
    // schema: an index kept in another form was made by another version and is built anew.
    std::string indexSql(std::size_t k) const;
    // A statement whose one row names, for a unique key `k`, up to five groups of rows the key
    // in its present order cannot tell apart (ids written by another program that differ only
    // by trailing blanks, say): each group's values in double quotes, the groups apart by
    // "; ". NULL when no rows collide.
    std::string collisionSql(std::size_t k) const;
    // Column names in stored order, hidden ones included, as the table must have them.
    std::vector<std::string> columnNames() const;
    // The columns a table lacks of those this declaration stores, given its `present`
    // columns and those the company's layout record names for it (`recorded`; empty for a
    // table made before the record was kept). A field column the record does not name was
    // added by a newer declaration: it comes with the statement that adds it, and reads as
    // zero or blank in every old row. A column the record names was lost, and so is any
    // hidden column. Without a record a table that merely grew lacks the declaration's last
    // fields only: a missing field before a present one was lost.
    struct AddedColumn {
        std::string name;
        std::string sql;
    };
    struct MissingColumns {
        std::vector<AddedColumn> added;
        std::vector<std::string> lost;
    };
    MissingColumns missingColumns(const std::set<std::string>& present, const std::set<std::string>& recorded) const;
    // "alias.rowid, alias._Revision, alias."Field", ..., alias.Reserved": the columns read for one record.
    std::string selectList(std::string_view alias) const;
    // "alias.rowid, alias._Revision" and the columns of `fields` only (indexes of stored fields).
    std::string selectList(std::string_view alias, const std::vector<int>& fields) const;
    // Columns a record read yields after rowid and revision (fields, then the blob).
    int readColumnCount() const { return static_cast<int>(columns_.size()) + (hasReserved() ? 1 : 0); }
    // A key part as an SQL expression with its collation: alias."Field" COLLATE X.
    std::string partExpression(const KeyPart& part, std::string_view alias) const;
    // The rows a partial key holds as an SQL condition over `alias` (the very text of its
    // index, so that SQLite reads the index); empty for a key over every row.
    std::string keyCondition(const KeyLayout& key, std::string_view alias) const;

    // The statements of a file, built once. Records bind from ?1 in columns() order, then
    // the blob.
    const std::string& getSql(std::size_t key) const { return getSql_[key]; }  // key values from ?1
    // Adds a row, returning its rowid; `numbered` gives the auto-numbered field the
    // highest + 1 in the same statement (and returns it too).
    const std::string& insertSql(bool numbered) const { return insertSql_[numbered ? 1 : 0]; }
    // Rewrites the columns of `fields` (indexes of stored fields, bound from ?1 in this order),
    // then the blob when `reserved`, then rowid and revision; raises the revision.
    std::string updateSql(const std::vector<int>& fields, bool reserved) const;
    const std::string& deleteSql() const { return deleteSql_; }  // rowid at ?1, revision at ?2
    const std::string& revisionSql() const { return revisionSql_; }  // the revision of rowid ?1
    const std::string& countSql() const { return countSql_; }

    // Reservations of auto-numbers (see reservations.h), for a file with an auto-numbered key.
    // Reserves the next number, above the file's rows and every number reserved on the
    // file, and returns it: owner at ?1 (process), ?2 (its start), ?3 (connection), the
    // key's leading fields from ?4.
    const std::string& reserveSql() const { return reserveSql_; }
    // Releases number ?1 of owner ?2 (process), ?3 (connection).
    const std::string& releaseSql() const { return releaseSql_; }
    // Yields a row when the file has a reservation whose owner is gone; the purge drops them.
    const std::string& staleSql() const { return staleSql_; }
    const std::string& purgeSql() const { return purgeSql_; }

    explicit TableLayout(const FileDecl& decl);

private:
    void buildStatements();

    const FileDecl& decl_;
    std::string problem_;
    std::string table_;
    std::vector<int> columns_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> reserved_;
    std::uint32_t reservedSize_ = 0;
    std::vector<KeyLayout> keys_;
    int autoKey_ = -1;
    std::vector<std::string> getSql_;
    std::string insertSql_[2], deleteSql_, revisionSql_, countSql_;
    std::string reserveSql_, releaseSql_, staleSql_, purgeSql_;
};

std::string quoteName(std::string_view name);
// The name a view's statement gives the table in its slot `slot` ("t0", "t1", ...).
std::string slotAlias(int slot);

}  // namespace krv
