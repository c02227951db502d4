/*
 * Completes the cost codes users type and finds open jobs by the beginning of their names.
 * completeCostCode gives a code the letter of a cost type from its length and last character, and
 * completeTypedCostCode first reads the number length, warning and stopping when that read fails.
 * jobsNamedLike walks JCHeader in name-key order from the typed text's first letter and gathers
 * the open jobs whose names begin with it. It returns nothing when the text is itself a job id or
 * when any read fails.
 */
#include "transactions/lines/job_offsets.h"

#include <array>
#include <optional>
#include <utility>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "records/cost_code_length.h"
#include "records/jc_header.h"
#include "records/short_write.h"

namespace krv {

namespace {

// The key typed after a cost code's number and the cost type it stands for.
constexpr std::array<std::pair<char, CostType>, 6> costTypeKeys{{{'1', CostType::Labor},
                                                                 {'2', CostType::Material},
                                                                 {'3', CostType::Subcontract},
                                                                 {'.', CostType::Equipment},
                                                                 {'6', CostType::General},
                                                                 {'9', CostType::Burden}}};

// Looks the text up as a job id in JCHeader's own buffer; a failed read rather than a missing id
// is left in `read` for the caller to test.
bool isJobId(std::string_view text, ReadStatus& read) {
    JCHeader.clear();
    JCH.JobID = text;
    return read.took(JCHeader.get(JCHeaderRecord::KeyJobID));
}

bool open(const JCHeaderRecord& job) { return job.Active != 0 && job.Closed != 1; }

}  // namespace

std::string completeCostCode(std::string_view code, std::size_t numberLength, CostType plainType) {
    std::string completed = clip(code);
    // With numberLength 3, "123" becomes "123" plus Labor's letter when Labor is plainType, and
    // "12" or "12345" come back unchanged.
    if (completed.size() == numberLength) return completed + letter(plainType);
    if (completed.size() != numberLength + 1) return completed;
    // With numberLength 3, "1232" ends in the key '2', which becomes Material's letter; "123X"
    // matches no key and stays as typed.
    for (auto [key, type] : costTypeKeys)
        if (completed.back() == key) completed.back() = letter(type);
    return completed;
}

bool completeTypedCostCode(FixedString<14>& code, CostType plainType) {
    ReadStatus read;
    const std::optional<std::size_t> numberLength = costCodeNumberLength(read);
    // The length is only dereferenced after warnOfFailedRead reports no failure, and a failure
    // leaves the typed code untouched.
    if (warnOfFailedRead(read)) return false;
    code = completeCostCode(code.view(), *numberLength, plainType);
    return true;
}

std::vector<std::string> jobsNamedLike(std::string_view text, ReadStatus& read) {
    std::vector<std::string> jobs;
    const std::string typed = upper(clip(text));
    // The id lookup uses the clipped text in its typed case, while the name match uses the
    // upper-cased copy; a text that is an id, or whose lookup failed, yields no rows.
    if (typed.empty() || !read.took(openFiles({&JCHeader})) || isJobId(clip(text), read) || read.failed()) return jobs;
    JCHeader.clear();
    // Positions the scan at the first name key starting with the typed first letter; the loop ends
    // at the first name with another first letter.
    JCH.JobName = typed.substr(0, 1);
    if (!read.took(JCHeader.set(JCHeaderRecord::KeyJobName))) return jobs;
    while (read.took(JCHeader.next())) {
        const std::string name = upper(JCH.JobName.clipped());
        if (name.empty() || name[0] != typed[0]) break;   // past the names beginning with its letter
        // For example, "MAIN" keeps "Main Street" only while that job is active and not closed,
        // giving "J1 - Main Street".
        if (name.starts_with(typed) && open(JCH)) jobs.push_back(JCH.JobID.clipped() + " - " + JCH.JobName.clipped());
    }
    // Drops the runtime error left by the read that ended the scan, which is not a failure to
    // report.
    clearError();
    if (read.failed()) jobs.clear();  // a part of the jobs is not a choice
    return jobs;
}

}  // namespace krv
