#pragma once
// Committed writes to the company's files, counted per table across the process: what shows
// a table's rows (a browse) learns that a session thread, its own or another's, changed it.
// Table names are compared without regard to case.
//
//     const std::uint64_t seen = tableWrites("INMaster");
//     ...                                    // another station adds an item
//     if (tableWrites("INMaster") != seen) { /* read the rows again */ }
#include <cstdint>
#include <string_view>

namespace krv {

// A write to `table` is committed.
void noteTableWritten(std::string_view table);
// The committed writes to `table` so far.
std::uint64_t tableWrites(std::string_view table);
// The committed writes to any table so far.
std::uint64_t allTableWrites();

}  // namespace krv
