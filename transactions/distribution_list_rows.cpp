/*
 * Supplies the distribution browser's cell text and colours for each shown row. The browser
 * addresses a cell by a 1-based row and a flat field number: the mark column takes six fields
 * (text, four colours, icon) and each of the six other columns takes five. field() turns that
 * number into a column and a part, then answers the row's text or its stripe colour.
 */
#include "transactions/distribution_list_rows.h"

#include "frame/row_striping.h"

namespace krv {
namespace {

constexpr std::size_t columns = 7;
constexpr std::size_t fieldsPerColumn = 5;        // the text and its four colours
constexpr std::size_t markFields = fieldsPerColumn + 1;   // and the mark's icon

std::string columnText(const DistributionRow& row, std::size_t column) {
    switch (column) {
    case 0: return row.marked ? "*" : "";
    case 1: return row.plusMinus;
    case 2: return row.itemId;
    case 3: return row.description;
    case 4: return row.quantity.toString();
    case 5: return row.from;
    default: return row.to;
    }
}

}  // namespace

// The browser shows no group headers, so the item's column carries its group's too.
const char* const DistributionListRows::format =
    "12C(2)|*I@s1@"
    "[10C(2)*@s1@60L(2)|*~Item ID~@s15@]|M~Item ID~L(2)"
    "150L(2)|M*~Description~@s60@"
    "56R(2)|M*~Quantity~R(2)@n-15.2@"
    "60L(2)|M*~From~@s30@"
    "80L(2)|M*~To~@s30@";

std::string DistributionListRows::field(std::size_t row, std::size_t field) const {
    // Rows count from 1. Field numbers run from 0 to 35 (6 + 6 × 5); anything outside that, or a
    // row past the end, answers blank.
    if (row < 1 || row > rows_.size() || field >= markFields + (columns - 1) * fieldsPerColumn) return {};
    const DistributionRow& shown = rows_[row - 1];
    // Field 5, the last of the mark column's six, is its icon, chosen by whether the row is
    // marked.
    if (field == markFields - 1) return std::to_string(shown.marked ? markedIcon : unmarkedIcon);
    // Worked case: field 13 falls past the mark column, so column = 1 + (13 − 6) / 5 = 2 (the item
    // id) and part = 7 % 5 = 2, one of its colours.
    const std::size_t column = field < markFields ? 0 : 1 + (field - markFields) / fieldsPerColumn;
    const std::size_t part = field < markFields ? field : (field - markFields) % fieldsPerColumn;
    // Part 0 is the column's text. Parts 1 to 4 are the stripe colours of the row.
    return part == 0 ? columnText(shown, column) : stripeColourText(row, part);
}

}  // namespace krv
