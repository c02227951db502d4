#include "frame/striped_rows.h"

#include "frame/row_striping.h"

namespace krv {
namespace {

constexpr std::size_t fieldsPerColumn = 5;   // the value, then its four colours

}  // namespace

const std::string& StripedRows::value(std::size_t row, std::size_t column) const {
    static const std::string none;
    if (row < 1 || row > rows_.size() || column >= rows_[row - 1].size()) return none;
    return rows_[row - 1][column];
}

std::string StripedRows::field(std::size_t row, std::size_t field) const {
    const RowColours colours = RowStriping(row);
    switch (field % fieldsPerColumn) {
    case 0: return value(row, field / fieldsPerColumn);
    case 1: return std::to_string(colours.normalForeground);
    case 2: return std::to_string(colours.normalBackground);
    case 3: return std::to_string(colours.selectedForeground);
    default: return std::to_string(colours.selectedBackground);
    }
}

}  // namespace krv
