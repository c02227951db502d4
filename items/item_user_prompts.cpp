/*
 * Reads and writes the single UserDef row for "INMaster" through the shared USD buffer. read()
 * keeps the fifteen prompt texts as it found them. writeEdited() compares the buffer against those
 * texts, fetches the row again, copies only the changed prompts onto it, and updates it.
 */
#include "items/item_user_prompts.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/file_managers.h"

namespace krv {
namespace {

constexpr std::string_view promptsFile = "INMaster";

// The pointers are in U1..U15 order, so index n is prompt n+1 in the buffer and in any copy alike.
std::array<FixedString<40>*, 15> prompts(UserDefRecord& row) {
    return {&row.U1, &row.U2,  &row.U3,  &row.U4,  &row.U5,  &row.U6,  &row.U7, &row.U8,
            &row.U9, &row.U10, &row.U11, &row.U12, &row.U13, &row.U14, &row.U15};
}

ReadResult fetchRow() {
    USD.File = promptsFile;
    return AccessUserDef.TryFetch(UserDefRecord::KeyFile);
}

}  // namespace

void ItemUserPrompts::read() {
    AccessUserDef.Open();
    // "Not found" covers both a missing row and a failed read; only the failed read is reported.
    if (const ReadResult row = fetchRow(); !row.found()) {
        if (row.failed()) {
            ui::message(threadError().text + " Getting UserDef.");
        } else {
            // A missing row is added blank under the file name, with an auto-incremented id primed
            // before the insert.
            AccessUserDef.PrimeRecord();
            USD.File = promptsFile;
            if (AccessUserDef.TryPrimeAutoInc() != Level::Benign) ui::message("Error Priming UserDef");
            else if (AccessUserDef.TryInsert() != Level::Benign) ui::message("Error Adding UserDef");
        }
    }
    // read_ is filled from the buffer even after a failure, so it holds whatever the buffer then
    // has.
    for (std::size_t n = 0; n < read_.size(); ++n) read_[n] = prompts(USD)[n]->str();
    AccessUserDef.Close();
}

void ItemUserPrompts::writeEdited(SaveReports& reports) {
    // The user's edits are copied before fetchRow overwrites USD with the row as it now stands on
    // file.
    UserDefRecord edited = USD;
    const auto shown = prompts(edited);
    bool any = false;
    for (std::size_t n = 0; n < read_.size(); ++n) any = any || shown[n]->str() != read_[n];
    if (!any) return;
    AccessUserDef.Open();
    if (const ReadResult row = fetchRow(); row.found()) {
        for (std::size_t n = 0; n < read_.size(); ++n)
            if (shown[n]->str() != read_[n]) *prompts(USD)[n] = *shown[n];
        if (AccessUserDef.TryUpdate() != Level::Benign) reports.addError(" Saving UserDef");
        else
            for (std::size_t n = 0; n < read_.size(); ++n) read_[n] = shown[n]->str();
    } else if (row.failed()) {
        // A row that is missing, rather than unreadable, at save time is neither written nor
        // reported.
        reports.addError(" Getting UserDef");
    }
    AccessUserDef.Close();
}

}  // namespace krv
