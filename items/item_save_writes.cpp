/*
 * Performs the writes that go with an item save. Each vendor line's conversion factor is cleared
 * one row at a time, and an activity-log entry is written. Any error texts are collected in
 * SaveReports and shown only when show() is called.
 */
#include "items/item_save_writes.h"

#include <string>

#include "frame/activity_log.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {

// The thread's error text is taken at the moment of failure, before later calls can replace it.
void SaveReports::addError(std::string_view what) { texts_.push_back(threadError().text + std::string(what)); }

void SaveReports::show() {
    for (const std::string& text : texts_) ui::message(text);
    texts_.clear();
}

void clearVendorConversions(std::string_view itemId, SaveReports& reports) {
    AccessINVendor.Open();
    INV.ItemID = itemId;
    ReadStatus read;
    if (read.took(AccessINVendor.SetKey(INVendorRecord::KeyItemID)))
        while (read.took(AccessINVendor.TryNext()) && INV.ItemID == itemId) {
            // Lines already at 0 are not rewritten.
            if (INV.ConversionFactor.get() == 0) continue;
            INV.ConversionFactor = 0.0;
            if (AccessINVendor.TryUpdate() != Level::Benign) reports.addError(" Saving INVendor");
        }
    // raiseFailure comes before addError, which takes its text from threadError().
    if (read.failed()) {
        read.raiseFailure();
        reports.addError(" Getting INVendor");
    }
    AccessINVendor.Close();
}

void logItemSaved(bool added) {
    logUserActivity("IN Maintain Item Price File", std::string(added ? "Added" : "Changed") + " item (" +
                                                       INM.ItemID.clipped() + ") " + INM.Description.clipped());
}

}  // namespace krv
