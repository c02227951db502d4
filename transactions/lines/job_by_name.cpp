/*
 * Resolves INTD.JobID typed as the start of a job name, finding the entry by its field. One match
 * takes the job's id and several open a chooser. A read failure is warned of, and a cancelled
 * choice puts the focus back on the entry and answers false.
 */
#include "transactions/lines/job_by_name.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/sibling_calls.h"
#include "records/in_tk_det.h"
#include "transactions/lines/job_offsets.h"

namespace krv {

bool jobTypedAsName(form::DeclaredForm& window) {
    ReadStatus read;
    const std::vector<std::string> jobs = jobsNamedLike(INTD.JobID.view(), read);
    // On a failed read the list cannot be trusted, so the user is sent back to the entry.
    if (warnOfFailedRead(read)) {
        window.form().select(window.control(&INTkDetRecord::JobID));
        return false;
    }
    if (jobs.size() == 1) {
        // Takes the text before " - ", or the whole entry when there is none.
        INTD.JobID = jobs.front().substr(0, jobs.front().find(" - "));
    } else if (jobs.size() > 1) {
        const int entry = window.control(&INTkDetRecord::JobID);
        const ui::Control& control = window.form().control(entry);
        const std::string chosen =
            selectJobByName(jobs, window.form().x + control.x + 5, window.form().y + control.y + 30);
        // Cancelling the chooser leaves JobID as typed.
        if (chosen.empty()) {
            window.form().select(entry);
            return false;
        }
        INTD.JobID = chosen;
    }
    return true;
}

}  // namespace krv
