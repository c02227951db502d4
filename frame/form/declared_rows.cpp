#include "frame/form/declared_rows.h"

#include "frame/row_striping.h"

namespace krv::form {

void DeclaredRows::assignFields() {
    pending_.clear();
    for (const Column& column : columns_) pending_.push_back(column.value(buffer_));
}

std::string DeclaredRows::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > rows_.size()) return {};
    const std::size_t column = field / fieldsPerColumn;
    if (column >= columns_.size()) return {};
    const std::size_t colour = field % fieldsPerColumn;
    return colour == 0 ? rows_[row - 1][column] : stripeColourText(row, colour);
}

}  // namespace krv::form
