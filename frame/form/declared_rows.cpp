/*
 * Turns the current records into stored rows and serves them cell by cell to the list.
 * assignFields captures each column's value, tip and icon, plus the row's colours, into a pending
 * row; add and add(position) then copy that row into the stored rows. field maps the list's flat
 * field number back to a column and to a slot within that column.
 */
#include "frame/form/declared_rows.h"

namespace krv::form {

void DeclaredRows::assignFields() {
    pending_.values.clear();
    pending_.tips.clear();
    pending_.icons.clear();
    for (std::size_t n = 0; n < columns_.size(); ++n) {
        // Each column is read from its own buffer, so every buffer must already hold the current
        // row when the browse calls this.
        pending_.values.push_back(columns_[n].value(buffers_[n]));
        pending_.tips.push_back(columns_[n].tip ? columns_[n].tip() : std::string());
        pending_.icons.push_back(columns_[n].icon ? columns_[n].icon() : 0);
    }
    pending_.colours = colours_ ? colours_() : RowColours{};
}

std::string DeclaredRows::field(std::size_t row, std::size_t field) const {
    // Rows are numbered from 1; a row number out of range answers an empty string.
    if (row < 1 || row > rows_.size()) return {};
    std::size_t column = 0;
    while (column + 1 < firstFields_.size() && firstFields_[column + 1] <= field) ++column;
    if (firstFields_.empty() || field < firstFields_[column]) return {};
    const Column& declared = columns_[column];
    std::size_t part = field - firstFields_[column];
    // Slot 5 is taken by the first optional part the column has: the icon, then the style, then
    // the tip. For example, with column A plain and column B having an icon and a tip, firstFields
    // is {0, 5}; field 10 is B's part 5, its icon, and field 11 becomes part 5 after one step
    // down, its tip.
    if (part >= 5 && declared.icon) {
        if (part == 5) return std::to_string(rows_[row - 1].icons[column]);
        --part;  // the style and the tip follow the icon
    }
    if (part >= 5 && declared.styled) {
        if (part == 5) return "0";
        --part;  // the tip follows the style
    }
    const Row& shown = rows_[row - 1];
    RowColours colours = shown.colours;
    // Striping by row position always replaces both background colours; the row's own foreground
    // colours are kept.
    const RowColours striped = RowStriping(row);
    colours.normalBackground = striped.normalBackground;
    colours.selectedBackground = striped.selectedBackground;
    switch (part) {
    case 0: return shown.values[column];
    case 1: return std::to_string(colours.normalForeground);
    case 2: return std::to_string(colours.normalBackground);
    case 3: return std::to_string(colours.selectedForeground);
    case 4: return std::to_string(colours.selectedBackground);
    case 5: return declared.tip ? shown.tips[column] : std::string();
    default: return {};
    }
}

}  // namespace krv::form
