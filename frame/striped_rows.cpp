/*
 * Serves a list its fields from stored rows, five per column: the value, then four stripe colours
 * from the row's position.
 */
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
    // Field 7 gives colour 2 of column 1; field 5 gives column 1's value.
    const std::size_t colour = field % fieldsPerColumn;
    return colour == 0 ? value(row, field / fieldsPerColumn) : stripeColourText(row, colour);
}

}  // namespace krv
