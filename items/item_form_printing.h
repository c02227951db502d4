#pragma once
// Printing from the item form. A report run from the form may leave other rows in the item
// and UserDef buffers and its own value in GLOBALREPORTLIMIT; `ItemFormBuffersKept` holds
// copies while it runs and puts the form's state back afterwards, so that the window goes on
// with the item and the prompts it shows, unsaved edits included, and OK still writes the item
// through the row as the form read it (refused when another station changed it since). A
// report of the item alone is printed through a temporary saved format (POLimits row) that
// exists only while it prints.
//
//     {
//         ItemFormBuffersKept kept;
//         printThroughTemporaryFormat([] { POL.Report = "IN History List"; ... }, PrintINHistory);
//     }   // the item held as read, UserDef positioned on its row again, the buffers as they were
#include <functional>
#include <vector>

#include "records/in_master.h"
#include "records/user_def.h"

namespace krv {

class ItemFormBuffersKept {
public:
    ItemFormBuffersKept();
    // The item's file holds again the row the form read (none for a new item), the UserDef
    // row's file is positioned on it again (read by its id), both buffers restored from the
    // copies, GLOBALREPORTLIMIT as it was. A UserDef row that cannot be read again is
    // reported with the runtime's error text and " Getting UserDef".
    ~ItemFormBuffersKept();
    ItemFormBuffersKept(const ItemFormBuffersKept&) = delete;
    ItemFormBuffersKept& operator=(const ItemFormBuffersKept&) = delete;

private:
    INMasterRecord item_;
    File::HeldRow heldItem_;
    UserDefRecord prompts_;
    std::uint16_t reportLimit_;
};

// Adds a cleared POLimits row numbered by auto-increment and filled by `fill`, puts its id in
// REPORTFILTER, runs `print`, and deletes that row again (found by its own id). When the
// row cannot be numbered or added nothing is printed and the failure is shown (the runtime's
// error text, and " Inserting POLimits" for the insert); false then.
bool printThroughTemporaryFormat(const std::function<void()>& fill, const std::function<void()>& print);

}  // namespace krv
