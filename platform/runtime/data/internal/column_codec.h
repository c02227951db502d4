#pragma once
// Moves field values between a record buffer and statement columns (see table_layout.h
// for the column forms). Reading needs no allocation; writing converts into a
// per-thread scratch area only for text that is not plain ASCII.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"

#include "platform/runtime/data/internal/table_layout.h"

struct sqlite3_stmt;

namespace krv {

// Binds the value of `field` in `record` to parameter `index`.
int bindField(sqlite3_stmt* stmt, int index, const FieldDecl& field, const std::uint8_t* record);
// Binds the reserved bytes of `record` as one blob.
int bindReserved(sqlite3_stmt* stmt, int index, const TableLayout& layout, const std::uint8_t* record);
// Binds every stored column of `record` from parameter `first` on, in columns() order, then the blob.
int bindRecord(sqlite3_stmt* stmt, int first, const TableLayout& layout, const std::uint8_t* record);

// Fills `record` from the columns of one read (see TableLayout::selectList), starting at
// column `first` (the rowid's). Returns the rowid; `revision` gets the revision, and `whole`
// whether every text and whole number fitted its field (another program may have stored
// one too wide, which reads cut).
std::int64_t readRecord(sqlite3_stmt* stmt, int first, const TableLayout& layout, std::uint8_t* record,
                        std::int64_t& revision, bool& whole);

// Decodes only `fields` (indexes of stored fields) from a read of TableLayout::selectList(alias,
// fields), each into `out` at its entry of `offsets` (a record's own offsets, or places
// packed one after another); nothing else of `out` is written. Returns the rowid, as
// readRecord does.
std::int64_t readFields(sqlite3_stmt* stmt, int first, const TableLayout& layout, const std::vector<int>& fields,
                        std::uint8_t* out, const std::vector<std::size_t>& offsets, std::int64_t& revision);

// Why the row whose columns start at `first` (the rowid's), with `columns` stored columns after
// its revision, is no row the runtime stored, as the driver would say it; null when it is one.
// A row without a row id comes from something that is no table (a view put in its place); a
// row id below 1, or not one stored value, from a damaged page of the database (a cell whose
// record is gone), where SQLite itself finds nothing wrong.
const char* unsoundRow(sqlite3_stmt* stmt, int first, int columns);

// The field blank: strings blank, numbers zero, dates and times no value. Reserved bytes
// are left alone.
void clearField(const FieldDecl& field, std::uint8_t* record);

// The value of a decimal column's text, however another program wrote it: exact decimal
// text, blanks around it allowed, or the exponent form SQLite gives a stored double
// ("1.0e-05"). Empty when the text is not a number.
std::optional<Decimal> decimalFromColumnText(std::string_view text);

// Decimal text of exactly `places` places from a packed field, and back.
std::string packedToText(const std::uint8_t* packed, int digits, int places);
void textToPacked(const char* text, std::size_t size, int digits, int places, std::uint8_t* packed);

}  // namespace krv
