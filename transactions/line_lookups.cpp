/*
 * Turns a job typed as the start of its name into a job id, asking the user when several match. It
 * also shows or hides a control along with its prompt controls.
 */
#include "transactions/line_lookups.h"

#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/job_offsets.h"

namespace krv {

bool jobTypedAsName(form::DeclaredForm& window, std::string_view entry) {
    const std::vector<std::string> jobs = jobsNamedLike(INTD.JobID.view());
    if (jobs.size() == 1) {
        // With one match, the id is the text before " - ". Without " - " the whole entry is taken.
        INTD.JobID = jobs.front().substr(0, jobs.front().find(" - "));
    } else if (jobs.size() > 1) {
        const ui::Control& control = window.form().control(window.control(entry));
        // The chooser opens 5 to the right of and 30 below the entry's position on the form.
        const std::string chosen =
            selectJobByName(jobs, window.form().x + control.x + 5, window.form().y + control.y + 30);
        // An empty choice sends the focus back to the entry. With no matches, JobID is left for
        // the entry's own lookup.
        if (chosen.empty()) {
            window.form().select(window.control(entry));
            return false;
        }
        INTD.JobID = chosen;
    }
    return true;
}

void showWithPrompt(form::DeclaredForm& window, std::string_view useName, bool shown) {
    window.form().control(window.control(useName)).hide = !shown;
    const std::string promptName = std::string(useName) + ":Prompt";
    // Controls are numbered from 1. Every control named "<useName>:Prompt" follows, so several
    // prompts all toggle together.
    for (int n = 1; n <= window.form().controlCount(); ++n)
        if (window.form().control(n).useName == promptName) window.form().control(n).hide = !shown;
}

}  // namespace krv
