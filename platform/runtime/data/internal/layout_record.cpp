/*
 * Builds the SQL that keeps the layout record table (creating it, setting one table's row,
 * querying one row) and turns a set of column names into space-separated text and back.
 */
#include "platform/runtime/data/internal/layout_record.h"

namespace krv {
namespace {

// Doubles each single quote so the text forms one SQL string literal, e.g. it's becomes 'it''s'.
std::string quotedText(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string layoutRecordTableSql() {
    return "CREATE TABLE IF NOT EXISTS " + std::string(layoutRecordTable) +
           " (TableName TEXT NOT NULL PRIMARY KEY, Columns TEXT NOT NULL)";
}

// INSERT OR REPLACE on the primary key TableName overwrites the table's earlier row.
std::string layoutRecordSql(std::string_view table, const std::set<std::string>& columns) {
    return "INSERT OR REPLACE INTO " + std::string(layoutRecordTable) + " (TableName, Columns) VALUES (" +
           quotedText(table) + ", " + quotedText(recordText(columns)) + ")";
}

std::string layoutRecordQuery() {
    return "SELECT Columns FROM " + std::string(layoutRecordTable) + " WHERE TableName = ?1";
}

std::set<std::string> recordedColumns(std::string_view text) {
    std::set<std::string> columns;
    while (!text.empty()) {
        const std::size_t space = text.find(' ');
        // An empty piece from a leading or doubled space is skipped: "A  B" gives {A, B}.
        if (space != 0) columns.emplace(text.substr(0, space));
        if (space == std::string_view::npos) break;
        text.remove_prefix(space + 1);
    }
    return columns;
}

std::string recordText(const std::set<std::string>& columns) {
    std::string text;
    // The set's order makes the text sorted and single-spaced: {"B", "A"} gives "A B", which
    // recordedColumns reads back.
    for (const std::string& column : columns) text += (text.empty() ? "" : " ") + column;
    return text;
}

}  // namespace krv
