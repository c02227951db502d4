/*
 * Builds what a list shows from its parsed format and the rows bound to it, and keeps track of the
 * first row in view. cell reads each column's fields at the positions the format gives and turns
 * them into text, colours, icon, style and tip. firstInView and scrollTo share top_ and followed_,
 * so the view follows the selection only when the selection changed.
 */
#include "platform/runtime/ui/list_box.h"

#include <algorithm>
#include <cstdlib>

#include "platform/runtime/ui/value_text.h"

namespace krv::ui {

namespace {

// Text that is empty or starts with no number gives defaultColour. "255x" gives 255, as strtol
// stops at the first non-digit.
long colourOf(const std::string& text) {
    if (text.empty()) return defaultColour;
    char* end = nullptr;
    long value = std::strtol(text.c_str(), &end, 10);
    return end == text.c_str() ? defaultColour : value;
}

int numberOf(const std::string& text) { return static_cast<int>(std::strtol(text.c_str(), nullptr, 10)); }

}  // namespace

// A height of 95 gives (95 - 10) / 10 = 8 rows; a height below two rows still gives 1.
int rowsInView(int heightInDialogUnits) {
    if (heightInDialogUnits <= 0) return rowsWithoutHeight;
    return std::max(1, (heightInDialogUnits - listHeaderHeight) / listRowHeight);
}

// The view moves just far enough to show a newly selected row. The clamp then keeps the last page
// full: 20 rows with 8 in view put top_ at 13 at most, and an empty list puts it at 1.
int ListBox::firstInView(int inView) const {
    if (selected != followed_) {
        followed_ = selected;
        if (selected >= 1 && selected < top_) top_ = selected;
        if (selected >= top_ + inView) top_ = selected - inView + 1;
    }
    top_ = std::clamp(top_, 1, std::max(1, static_cast<int>(rowCount()) - inView + 1));
    return top_;
}

void ListBox::scrollTo(int firstRow, int inView) {
    top_ = firstRow;
    // Marks the selection as followed, so the call below does not move the view back to it.
    followed_ = selected;
    firstInView(inView);
}

bool ListBox::setFormat(std::string_view text, std::string* error) {
    auto parsed = ListFormat::parse(text, error);
    if (!parsed) return false;
    format_ = std::move(*parsed);
    return true;
}

void ListBox::setFrom(const std::string& items) {
    ownRows_ = std::make_unique<TextRows>(TextRows::fromItems(items));
    rows_ = ownRows_.get();
}

// A column outside the format gives an empty cell. With a column flagged '*' and 'I' and its value
// at field 2, the colours come from fields 3 to 6 and the icon from field 7.
ListCell ListBox::cell(std::size_t row, int column) const {
    ListCell cell;
    if (column < 1 || column > columnCount()) {
        if (column == 1 && columnCount() == 0) cell.text = field(row, 0);  // a list without a format
        return cell;
    }
    const ListColumn& c = format_.columns[column - 1];
    cell.text = formatValue(field(row, c.firstField), c.picture);
    if (c.colours()) {
        cell.foreground = colourOf(field(row, c.colourField()));
        cell.background = colourOf(field(row, c.colourField() + 1));
        cell.selectedForeground = colourOf(field(row, c.colourField() + 2));
        cell.selectedBackground = colourOf(field(row, c.colourField() + 3));
    }
    if (c.icon()) {
        cell.icon = numberOf(field(row, c.iconField()));
        cell.iconName = iconName(cell.icon);
    }
    if (c.style()) cell.style = numberOf(field(row, c.styleField()));
    if (c.tip()) cell.tip = field(row, c.tipField());
    return cell;
}

bool ListBox::setHeader(int column, std::string text) {
    if (column < 1 || column > columnCount()) return false;
    format_.columns[column - 1].header = std::move(text);
    format_.columns[column - 1].hasHeader = true;
    return true;
}

std::string ListBox::header(int column) const {
    if (column < 1 || column > columnCount()) return {};
    return format_.columns[column - 1].header;
}

bool ListBox::setColumnWidth(int column, int width) {
    if (column < 1 || column > columnCount() || width < 0) return false;
    format_.columns[column - 1].width = width;
    return true;
}

bool ListBox::setGroupHeader(int group, std::string text) {
    if (group < 1 || group > static_cast<int>(format_.groups.size())) return false;
    format_.groups[group - 1].header = std::move(text);
    format_.groups[group - 1].hasHeader = true;
    return true;
}

std::string ListBox::iconName(int icon) const {
    if (icon < 1 || icon > static_cast<int>(icons.size())) return {};
    return icons[icon - 1];
}

}  // namespace krv::ui
