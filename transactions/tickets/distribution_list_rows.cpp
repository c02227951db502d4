/*
 * Hands each distribution row's fields to the list by column index, in the format's column order;
 * row 0, rows past the end and unknown fields yield empty text.
 */
#include "transactions/tickets/distribution_list_rows.h"

namespace krv {

// The browser shows no group headers, so the item's column carries its group's too.
const char* const DistributionListRows::format =
    "12C(2)|*I@s1@"
    "[10C(2)*@s1@60L(2)|*~Item ID~@s15@]|M~Item ID~L(2)"
    "150L(2)|M*~Description~@s60@"
    "56R(2)|M*~Quantity~R(2)@n-15.2@"
    "60L(2)|M*~From~@s30@"
    "80L(2)|M*~To~@s30@";

std::string DistributionListRows::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > rows_.size()) return {};
    const DistributionRow& shown = rows_[row - 1];
    switch (field) {
    // Field 0 is the mark's text and field 1 its icon number, so a marked row yields "*" and "2".
    case 0: return shown.marked ? "*" : "";
    case 1: return std::to_string(shown.marked ? markedIcon : unmarkedIcon);
    case 2: return shown.plusMinus;
    case 3: return shown.itemId;
    case 4: return shown.description;
    case 5: return shown.quantity.toString();
    case 6: return shown.from;
    case 7: return shown.to;
    default: return {};
    }
}

}  // namespace krv
