/*
 * Trims the blanks from both ends of an export cell's text.
 */
#include "reports/formats/export_cell.h"

namespace krv {

std::string exportCell(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    // An empty or all-blank text gives an empty cell before the end search below is reached.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

}  // namespace krv
