#pragma once
// The company's record of the columns each file's table has been given: written in the
// transaction that makes or grows a table, and never shortened. A column the record names
// that the table lacks was lost (the company's data is damaged); a column of the
// declaration that neither has is one a newer declaration adds.
#include <set>
#include <string>
#include <string_view>

namespace krv {

inline constexpr std::string_view layoutRecordTable = "_Layouts";

// Makes the record's table when it is missing.
std::string layoutRecordTableSql();
// Sets the record of `table` to `columns`.
std::string layoutRecordSql(std::string_view table, const std::set<std::string>& columns);
// The record of one table: TableName at ?1, its one row holding the columns.
std::string layoutRecordQuery();
// The columns a record's text names, and the text that names them.
std::set<std::string> recordedColumns(std::string_view text);
std::string recordText(const std::set<std::string>& columns);

}  // namespace krv
