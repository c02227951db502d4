#pragma once
// The collating sequences of keys:
//   KRV1252    strings in the order of their Windows-1252 bytes (compareKeyText);
//   KRVNOCASE  strings without regard to case, Windows-1252 letters, accents included
//              (compareKeyTextNoCase);
//   KRVDECIMAL decimal texts ("-12.5000") by their numeric value.
// Every string key part takes one of the first two, so that the database orders its rows as
// the module compares them (key_order.h). Another program that reads the database needs
// them only to use those indexes.
#include <string_view>

struct sqlite3;

namespace krv {

inline constexpr std::string_view noCaseCollation = "KRVNOCASE";
inline constexpr std::string_view decimalCollation = "KRVDECIMAL";
inline constexpr std::string_view cp1252Collation = "KRV1252";

// Registers them on a connection; returns the SQLite result code.
int registerCollations(sqlite3* db);

// Orders two decimal texts by value: negative, zero or positive.
int compareDecimalText(std::string_view a, std::string_view b);

}  // namespace krv
