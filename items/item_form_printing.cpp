/*
 * Restores the item form's state after a report, and prints through a temporary POLimits row.
 * ItemFormBuffersKept copies the INM and USD buffers, INMaster's held row and GLOBALREPORTLIMIT
 * when it is built. Its destructor re-holds the item and repositions UserDef, then writes the
 * copies back over both buffers.
 */
#include "items/item_form_printing.h"

#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {
namespace {

void reportFailure(const std::string& what) { ui::message(threadError().text + what); }

}  // namespace

ItemFormBuffersKept::ItemFormBuffersKept()
    : item_(INM), heldItem_(INMaster.heldRow()), prompts_(USD), reportLimit_(GLO.GLOBALREPORTLIMIT) {}

ItemFormBuffersKept::~ItemFormBuffersKept() {
    GLO.GLOBALREPORTLIMIT = reportLimit_;
    AccessINMaster.Open();
    // Not read again: a fresh read would let OK pass over another station's change of the item.
    // (A file that cannot be opened was reported by its manager.)
    if (AccessINMaster.UseFile() == Level::Benign && INMaster.holdAgain(heldItem_) != 0)
        reportFailure(" Getting INMaster");
    // Assigned only after holdAgain, so the buffer ends with the form's copy whatever the file
    // call left in it.
    INM = item_;
    AccessINMaster.Close();
    AccessUserDef.Open();
    USD.RecordID = prompts_.RecordID;
    if (!AccessUserDef.TryFetch(UserDefRecord::KeyRecordID).found()) reportFailure(" Getting UserDef");
    USD = prompts_;
    AccessUserDef.Close();
}

bool printThroughTemporaryFormat(const std::function<void()>& fill, const std::function<void()>& print) {
    AccessPOLimits.Open();
    AccessPOLimits.PrimeRecord();
    bool added = false;
    if (AccessPOLimits.TryPrimeAutoInc() != Level::Benign) {
        reportFailure("");
    } else {
        fill();
        added = AccessPOLimits.TryInsert() == Level::Benign;
        if (!added) reportFailure(" Inserting POLimits");
    }
    if (!added) {
        AccessPOLimits.Close();
        return false;
    }
    // The id is kept before print runs, because print may leave another row in POL; afterwards the
    // row is fetched by this id and deleted only if it still carries it.
    const std::uint32_t limitId = POL.LimitID.get();
    GLO.REPORTFILTER = std::to_string(limitId);
    print();
    POLimits.clear();
    POL.LimitID = limitId;
    if (!AccessPOLimits.TryFetch(POLimitsRecord::KeyLimitID).found() || POL.LimitID.get() != limitId ||
        AccessPOLimits.TryDeleteRecord() != Level::Benign)
        reportFailure(" Deleting POLimits");
    AccessPOLimits.Close();
    return true;
}

}  // namespace krv
