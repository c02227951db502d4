/*
 * Turns header clicks on a browse's list into sort orders on the field each column shows, going
 * from ascending to descending and then back to the browse's own order. It remembers the sorted
 * column and its direction. It drops them once the browse's view no longer reports its order as
 * replaced.
 */
#include "platform/classlib/list_sort_header.h"

#include "platform/classlib/browse_class.h"
#include "platform/classlib/levels.h"

namespace krv {

void ListSortHeader::Init(BrowseClass& browse, std::vector<std::string> columnFields) {
    browse_ = &browse;
    fields_ = std::move(columnFields);
    column_ = 0;
    descending_ = false;
}

void ListSortHeader::SortBy(int column, bool descending) {
    const bool sortable = column >= 1 && column <= static_cast<int>(fields_.size()) &&
                          !fields_[static_cast<std::size_t>(column - 1)].empty();
    if (!sortable) {
        column_ = 0;
        descending_ = false;
        browse_->SetOrder("");
        return;
    }
    const std::string& field = fields_[static_cast<std::size_t>(column - 1)];
    // The field gets a "+" or "-" prefix for the direction; column and direction are recorded only
    // after the browse accepts the order.
    if (browse_->SetOrder((descending ? "-" : "+") + field, field) != 0) return;   // unknown field: order unchanged
    column_ = column;
    descending_ = descending;
}

Level ListSortHeader::TakeEvent() {
    // The browse's own order changed: the header sort is gone.
    if (column_ != 0 && !browse_->view().orderReplaced()) {
        column_ = 0;
        descending_ = false;
    }
    const ui::Event& e = browse_->manager().event();
    if (e.code != ui::EventCode::HeaderPressed || e.control != browse_->listControl()) return Level::Benign;
    const int clicked = browse_->manager().window().list(e.control).mouseDownColumn;
    // A click on a column not sorted now starts ascending, even when another column was sorted
    // descending.
    if (clicked != column_) {
        SortBy(clicked);
    } else if (!descending_) {
        SortBy(clicked, true);
    } else {
        SortBy(0);
    }
    return Level::Notify;
}

}  // namespace krv
