/*
 * Gives the count window's list the text of each row and column, with the quantities formatted by
 * ui::valueText.
 */
#include "transactions/counts/count_list_rows.h"

#include "platform/runtime/ui/value_text.h"

namespace krv {

namespace {

std::string columnText(const CountRow& row, std::size_t column) {
    switch (column) {
    case 0: return row.mark;
    case 1: return row.itemId;
    case 2: return row.description;
    case 3: return row.location;
    case 4: return row.bin;
    case 5: return row.category;
    case 6: return row.unit;
    case 7: return ui::valueText(row.quantity);
    case 8: return ui::valueText(row.newQuantity);
    default: return ui::valueText(row.adjustment);
    }
}

}  // namespace

// Rows are numbered from 1, as the list numbers them. Row 0, a row past the end, or a column of 10
// or more gives blank text.
std::string CountListRows::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > rows_.size() || field >= columns) return {};
    return columnText(rows_[row - 1], field);
}

}  // namespace krv
