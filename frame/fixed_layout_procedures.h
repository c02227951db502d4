#pragma once
// The window procedures whose windows keep their controls where they are designed when the
// person resizes them: they have no resizer. Every other window lays its controls out again.
//
//     keepsItsLayout("UpdateINBatch");    // true
//     keepsItsLayout("SelectCategories"); // false: its list grows with the window
#include <string_view>

namespace krv {

bool keepsItsLayout(std::string_view procedure);

}  // namespace krv
