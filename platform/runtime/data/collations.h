#pragma once
// The collating sequences keys use beyond SQLite's binary order:
//   KRVNOCASE  strings without regard to case (Windows-1252 letters, accents included);
//   KRVDECIMAL decimal texts ("-12.5000") by their numeric value;
//   KRV1252    strings in the order of their Windows-1252 bytes, as the module compares them.
// Another program that reads the database needs them only to use those indexes.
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
