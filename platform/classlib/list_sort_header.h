#pragma once
// Click-to-sort column headers on a browse's list. A click on a column's header orders the
// list by the field that column shows, a second click on it orders it the other way, and a
// third goes back to the browse's own sort order (as does any change of that order). The
// locator of the sort order follows the sorted column.
//
//     ListSortHeader header;
//     header.Init(browse, {"INM:ItemID", "INM:Description", ""});   // column 3 does not sort
//     manager.addItem(header);
#include <string>
#include <vector>

#include "platform/classlib/window_component.h"

namespace krv {

class BrowseClass;

class ListSortHeader : public WindowComponent {
public:
    // `columnFields[n - 1]` is the field list column n shows; blank where it has none.
    void Init(BrowseClass& browse, std::vector<std::string> columnFields);

    // Sorts by `column` (ascending, or descending), or with 0 goes back to the browse's order.
    void SortBy(int column, bool descending = false);
    int sortColumn() const { return column_; }
    bool descending() const { return descending_; }

    Level TakeEvent() override;

private:
    BrowseClass* browse_ = nullptr;
    std::vector<std::string> fields_;
    int column_ = 0;
    bool descending_ = false;
};

}  // namespace krv
