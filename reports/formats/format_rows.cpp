/*
 * Acts on the format held in the shared POL buffer. Before a copy or a rewrite, its stored row is
 * read again by LimitID. Owner and lock are checked against the current user, and favourites are
 * added as MemLimit rows. Each write runs inside inWriteTransaction, and a failure is shown with
 * the runtime's error text and the name of the step.
 */
#include "reports/formats/format_rows.h"

#include <cstdint>

#include "frame/user_rights.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/mem_limit.h"
#include "records/po_limits.h"
#include "records/short_write.h"
#include "records/user_file.h"

namespace krv {
namespace {

// The file name that MemLimit rows carry for a format; it is matched when looking for a favourite
// that is already there.
constexpr std::string_view formatsFile = "POLimits";

void showFailure(std::string_view operation) {
    ui::message(threadError().text + std::string(operation), "", ui::MessageIcon::Exclamation);
}

// The stored row of the format in POL, read again by its LimitID.
int readFormat() {
    // The LimitID is saved across clear(), which would otherwise wipe it before the keyed get.
    const std::uint32_t limitId = POL.LimitID.get();
    POLimits.clear();
    POL.LimitID = limitId;
    return POLimits.get(POLimitsRecord::KeyLimitID);
}

// Whether the user is on file; a read that fails answers false and is kept in `read`.
bool userExists(std::string_view userId, ReadStatus& read) {
    // USR is saved and put back, so the check leaves the shared user buffer as the caller had it.
    const UserFileRecord kept = USR;
    // Only the first 3 characters of the ID go into the key.
    USR.UserID = userId.substr(0, 3);
    const bool found = read.took(openFiles({&UserFile})) && read.took(UserFile.get(UserFileRecord::KeyUserID));
    if (!read.failed()) clearError();
    USR = kept;
    return found;
}

}  // namespace

std::optional<bool> mayTakeOverFormat() {
    // No owner, or the current user as owner, allows it outright; otherwise the answer is
    // userHoldsEveryRight's, which may be none.
    if (POL.UserID.blank() || POL.UserID == GLO.USERID.view()) return true;
    return userHoldsEveryRight();
}

std::string lockedAgainstDelete(ReadStatus& read) {
    // Only a locked format (Locked 1) owned by another user can be refused.
    if (POL.Locked.value != 1 || POL.UserID.blank() || POL.UserID == GLO.USERID.view()) return {};
    if (!userExists(POL.UserID.view(), read)) return {};
    return "This report is locked and can only be modified or deleted by user " + POL.UserID.clipped() + ".";
}

bool duplicateFormat() {
    const int code = inWriteTransaction({&POLimits}, [] {
        // The copy starts from the stored row, not from any edits made in POL.
        if (int read = readFormat()) return read;
        POL.LimitID = 0;   // numbered as it is added
        // The cut keeps the title within 40 characters: a 37-character title gives 45 with the
        // prefix and loses its last 5.
        POL.ReportTitle = ("Copy of " + POL.ReportTitle.clipped()).substr(0, 40);
        POL.UserID = GLO.USERID.view();
        POL.ModifyDate = clock().today();
        POL.Locked = 0;
        return POLimits.add();
    });
    if (code == 0) return true;
    showFailure(" Inserting POLimits");
    return false;
}

bool repairLimitId() {
    const int code = inWriteTransaction({&POLimits}, [] {
        // The new number is reserved first; the stored row is then found under LimitID 0 and
        // written back with that number.
        if (int reserved = POLimits.reserve()) return reserved;
        const std::uint32_t number = POL.LimitID.get();
        POL.LimitID = 0;
        if (int read = readFormat()) return read;
        POL.LimitID = number;
        const int written = POLimits.put();
        if (written == 0) (void)POLimits.cancelReserve();   // the row holds the number now
        return written;
    });
    if (code == 0) return true;
    // A reservation still held after a failure is cancelled before the message.
    if (POLimits.hasReservation()) (void)POLimits.cancelReserve();
    showFailure(" Saving POLimits");
    return false;
}

void addToFavorites(std::string_view favoriteName) {
    bool already = false;
    std::string_view failing = " Inserting MemLimit";  // the step a failure is named by
    const int code = inWriteTransaction({&MemLimit, &POLimits}, [&] {
        if (int read = readFormat()) return read;
        MemLimit.clear();
        if (int start = MemLimit.set()) return start;
        int next = 0;
        // Every MemLimit row is scanned for the same LimitID, file and user; a match ends the
        // transaction with success and adds nothing.
        while ((next = MemLimit.next()) == 0) {
            if (ML.LimitID.get() == POL.LimitID.get() && ML.LimitFile == formatsFile && ML.UserID == GLO.USERID.view()) {
                already = true;
                return 0;
            }
        }
        // Only running out of rows ends the scan normally, and the error that leaves is then
        // cleared.
        if (next != errors::recordNotAvailable) return next;
        clearError();
        MemLimit.clear();
        // failing follows the step in progress, so the message names where it stopped.
        failing = " Autoincrementing MemLimit";
        if (int reserved = MemLimit.reserve()) return reserved;
        failing = " Inserting MemLimit";
        ML.LimitID = POL.LimitID.get();
        ML.UserID = GLO.USERID.view();
        ML.LimitFile = formatsFile;
        ML.Report = favoriteName;
        ML.ReportTitle = POL.ReportTitle.view();
        return MemLimit.add();
    });
    if (already) {
        ui::beep(0x30);
        ui::message("This report has already been added to your Favorite Report list.", "Report Already Added",
                    ui::MessageIcon::Exclamation);
        return;
    }
    if (code != 0) {
        if (MemLimit.hasReservation()) (void)MemLimit.cancelReserve();
        return showFailure(failing);
    }
    ui::message("This report has now been added to your Favorite Report list", "Report Added", ui::MessageIcon::None);
}

}  // namespace krv
