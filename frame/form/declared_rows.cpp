#include "frame/form/declared_rows.h"

namespace krv::form {

void DeclaredRows::assignFields() {
    pending_.values.clear();
    for (std::size_t n = 0; n < columns_.size(); ++n) pending_.values.push_back(columns_[n].value(buffers_[n]));
    pending_.colours = colours_ ? colours_() : RowColours{};
}

std::string DeclaredRows::field(std::size_t row, std::size_t field) const {
    if (row < 1 || row > rows_.size()) return {};
    const std::size_t column = field / fieldsPerColumn;
    if (column >= columns_.size()) return {};
    const Row& shown = rows_[row - 1];
    RowColours colours = shown.colours;
    const RowColours striped = RowStriping(row);
    colours.normalBackground = striped.normalBackground;
    colours.selectedBackground = striped.selectedBackground;
    switch (field % fieldsPerColumn) {
    case 0: return shown.values[column];
    case 1: return std::to_string(colours.normalForeground);
    case 2: return std::to_string(colours.normalBackground);
    case 3: return std::to_string(colours.selectedForeground);
    default: return std::to_string(colours.selectedBackground);
    }
}

}  // namespace krv::form
