/*
 * Refuses a cost code its job has marked inactive. It reads the JCCost row for INTD's job and cost
 * code, tells the user, blanks the code and returns the focus to it. A read failure also refuses,
 * silently, leaving the caller to warn.
 */
#include "transactions/lines/inactive_cost_code.h"

#include "frame/form/fetched_row.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {

bool refuseInactiveCostCode(form::DeclaredForm& window, ReadStatus& read) {
    if (INTD.CostCode.blank()) return false;
    // A local status lets failed() reflect only this read while still feeding the caller's.
    ReadStatus status;
    const bool onFile = fetched(
        JCCost, JCCostRecord::KeyJobCodeType,
        [] {
            JCC.JobID = INTD.JobID;
            JCC.CostCode = INTD.CostCode;
        },
        status);
    read.add(status);
    if (status.failed()) return true;
    // A code not on file, or active, passes.
    if (!onFile || JCC.Inactive == 0) return false;
    ui::message("Cost Code " + INTD.CostCode.clipped() + " - " + JCC.Description.clipped() + "|has been marked inactive.",
                "Cannot Select Inactive Cost Code");
    INTD.CostCode.clear();
    // The form is redisplayed before the focus moves, so the blanked code shows.
    window.form().display();
    window.form().select(window.control(&INTkDetRecord::CostCode));
    return true;
}

}  // namespace krv
