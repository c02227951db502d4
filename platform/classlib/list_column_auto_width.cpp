/*
 * Widens a list column to fit its longest shown text when the list's divider is double-clicked.
 * TakeEvent catches that event and Fit measures the header and every row. Init must run first,
 * because both use the stored manager and list number.
 */
#include "platform/classlib/list_column_auto_width.h"

#include <algorithm>

#include "platform/classlib/levels.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {

// Characters a text shows, without the blanks a picture pads it with.
std::size_t shownLength(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    // Leading blanks are not counted, and an all-blank text gives 0.
    return first == std::string::npos ? 0 : clip(text).size() - first;
}

}  // namespace

void ListColumnAutoWidth::Init(WindowManager& manager, int listControl) {
    manager_ = &manager;
    list_ = listControl;
}

void ListColumnAutoWidth::Fit(int column) {
    ui::ListBox& list = manager_->window().list(list_);
    // Column numbers are 1-based; a number out of range is ignored.
    if (column < 1 || column > list.columnCount()) return;
    std::size_t widest = shownLength(list.header(column));
    for (std::size_t row = 1; row <= list.rowCount(); ++row) {
        widest = std::max(widest, shownLength(list.cell(row, column).text));
    }
    // The width is in dialog units: a widest text of 10 characters gives 10*4+8 = 48.
    list.setColumnWidth(column, static_cast<int>(widest) * characterWidth + margin);
}

Level ListColumnAutoWidth::TakeEvent() {
    const ui::Event& e = manager_->event();
    // Any other event, or one from another control, passes on as Benign; a handled double-click
    // returns Notify, so it goes no further.
    if (e.code != ui::EventCode::DividerDoubleClicked || e.control != list_) return Level::Benign;
    Fit(manager_->window().list(list_).mouseDownColumn);
    return Level::Notify;
}

}  // namespace krv
