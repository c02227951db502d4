/*
 * Copies the INMaster and UserDef buffers and runs the report with GLOBALREPORTLIMIT held by a
 * scoped keeper. It then rereads the item under its id and puts the prompts back from their copy.
 */
#include "items/item_report_buffers.h"

#include "platform/classlib/levels.h"
#include "records/file_managers.h"
#include "records/globals.h"

namespace krv {

ReportLimitKept::ReportLimitKept() : saved_(GLO.GLOBALREPORTLIMIT) {}
ReportLimitKept::~ReportLimitKept() { GLO.GLOBALREPORTLIMIT = saved_; }

void runKeepingItemForm(const std::function<void()>& report) {
    const INMasterRecord item = INM;
    const UserDefRecord prompts = USD;
    {
        ReportLimitKept limit;
        report();
    }
    AccessINMaster.Open();
    INM = item;
    // A different RecordID means the id now belongs to another row, so the unsaved copy is put
    // back.
    if (AccessINMaster.TryFetch(INMasterRecord::KeyItemID) != Level::Benign || INM.RecordID != item.RecordID)
        INM = item;
    AccessINMaster.Close();
    USD = prompts;
}

}  // namespace krv
