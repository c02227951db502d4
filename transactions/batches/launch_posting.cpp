#include "transactions/batches/launch_posting.h"

#include <optional>
#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "frame/user_record.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/net_user.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "records/user_file.h"
#include "transactions/batches/posting_presence.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/transaction_rights.h"

namespace krv {

namespace {

struct OtherPosting {
    std::string userId;
    std::string process;
};

// Clears the posting mark of `userId`'s row of company `companyId`: a posting that never
// finished left it.
int clearLeftMark(const FixedString<3>& userId, const FixedString<5>& companyId) {
    NetUser.clear();
    NET.UserID = userId;
    NET.CompanyID = companyId;
    if (std::optional<int> done = unlessRowRead(NetUser.get(NetUserRecord::KeyUserCompany))) return *done;
    NET.PostingProcess.clear();
    return NetUser.put();
}

constexpr const char* adjustmentPosting = "Inventory Adjustments";
constexpr const char* pickTicketPosting = "Inventory Pick Tickets";

// A mark this module's launch writes: its session's lock tells whether the posting behind it
// still runs. Every other module marks NetUser its own way, so its mark stands until it
// clears it.
bool ownModulesMark(const NetUserRecord& row) {
    return row.PostingProcess == adjustmentPosting || row.PostingProcess == pickTicketPosting;
}

// The first row of another user of this company with a posting in progress. This module's
// marks whose posting is no longer running (its session's lock is free) are cleared on the
// way.
std::optional<OtherPosting> otherPosting(int& code) {
    std::vector<NetUserRecord> left;
    std::optional<OtherPosting> other;
    NetUser.clear();
    if ((code = NetUser.set())) return std::nullopt;
    while (!other && (code = NetUser.next()) == 0) {
        if (NET.UserID == GLO.USERID || !(NET.CurrentCompany == GLO.COMPANYID) || NET.PostingProcess.blank()) continue;
        if (ownModulesMark(NET) && !postingPresent(NET.UserID.clipped(), GLO.COMPANYID.clipped()))
            left.push_back(NET);
        else
            other = OtherPosting{NET.UserID.clipped(), NET.PostingProcess.clipped()};
    }
    if (code == errors::recordNotAvailable) code = 0;
    for (const NetUserRecord& row : left)
        if (code == 0) code = clearLeftMark(row.UserID, row.CompanyID);
    return code ? std::nullopt : other;
}

// Sets the user's own posting mark, adding the user's row when it has none (a user without
// a row would otherwise post unseen).
int writeOwnMark(std::string_view postingText) {
    NetUser.clear();
    NET.UserID = GLO.USERID;
    NET.CompanyID = GLO.COMPANYID;
    const int found = NetUser.get(NetUserRecord::KeyUserCompany);
    if (found != 0 && found != errors::recordNotFound) return found;
    NET.PostingProcess = postingText;
    if (found == 0) return NetUser.put();
    NET.CurrentCompany = GLO.COMPANYID;
    return NetUser.add();
}

// What the user posts in another session: the mark that posting wrote, or `launching` while
// it has not written it yet; a read that fails is kept in `read`.
std::string ownPostingProcess(std::string_view launching, ReadStatus& read) {
    std::string process(launching);
    if (openFiles({&NetUser}) == 0) {
        NetUser.clear();
        NET.UserID = GLO.USERID;
        NET.CompanyID = GLO.COMPANYID;
        if (read.took(NetUser.get(NetUserRecord::KeyUserCompany)) && !NET.PostingProcess.blank())
            process = NET.PostingProcess.clipped();
    }
    clearError();
    return process;
}

// Tells who posts what; a read of the poster's name that fails is told instead.
void refuse(const OtherPosting& other) {
    std::string firstName, lastInitial;
    ReadStatus read;
    if (openFiles({&UserFile}) == 0) {
        UserFile.clear();
        USR.UserID = other.userId;
        if (read.took(UserFile.get(UserFileRecord::KeyUserID))) {
            firstName = USR.FirstName.clipped();
            lastInitial = USR.LastName.clipped().substr(0, 1);
        }
    }
    clearError();
    if (warnOfFailedRead(read)) return;
    ui::message("Right now " + firstName + " " + lastInitial + ". is posting " + other.process +
                    ".  You may post when their posting process is complete.",
                "Another Posting In Process", ui::MessageIcon::Information);
}

// TAGQUE holds `tagged` while the posting runs; the presence lock the launch holds keeps
// every other posting of the user, in any window, from handing over its own meanwhile.
void postTagged(const std::vector<std::uint16_t>& tagged, const PostingCalls& calls) {
    GLO.TAGQUE.locked([&](auto& queue) {
        queue.free();
        for (std::uint16_t id : tagged) queue.add(TagQueueRow{id});
    });
    calls.post();
    GLO.TAGQUE.free();
}

void clearOwnMark() {
    const int code = inWriteTransaction({&NetUser}, [] { return writeOwnMark(""); });
    if (code != 0) ui::message(threadError().text + " Saving NetUser");
}

}  // namespace

void LaunchPosting(std::string_view postingText, std::uint8_t postingCode, const std::vector<std::uint16_t>& tagged,
                   const std::function<void()>& refresh, const PostingCalls& calls) {
    if (!changeAllowed(UserRight::Transactions, postingText)) return;
    PostingPresence presence;
    if (!presence.take(GLO.USERID.clipped(), GLO.COMPANYID.clipped())) {
        clearError();
        ReadStatus read;
        const std::string process = ownPostingProcess(postingText, read);
        if (!warnOfFailedRead(read)) refuse({GLO.USERID.clipped(), process});  // the user posts in another session
        return;
    }
    // Whether to back up first, read before the mark, which a failed read leaves unwritten.
    UserFile.clear();
    USR.UserID = GLO.USERID;
    ReadStatus read;
    const bool backup = openFiles({&UserFile}) == 0 && read.took(UserFile.get(UserFileRecord::KeyUserID)) &&
                        USR.BackupBeforePosting != 0;
    clearError();
    if (warnOfFailedRead(read)) return;
    std::optional<OtherPosting> other;
    const int code = inWriteTransaction({&NetUser}, [&] {
        int rc = 0;
        other = otherPosting(rc);
        if (rc || other) return rc ? rc : -1;
        return writeOwnMark(postingText);
    });
    if (other) {
        refuse(*other);
        return;
    }
    if (code != 0) {
        ui::message(threadError().text + " Saving NetUser");
        return;
    }
    if (!IniFile(clip(GLO.CONTROLPATH.view()) + "\\NetNotify.ini").write(GLO.COMPANYID.clipped(), "Posting Alert", "0"))
        ui::message(threadError().text + " Saving NetNotify.ini");

    if (backup) calls.backup();

    retryUnreleasedHolds();  // a lot a failed save left held would not be posted from
    GLO.POSTTYPE = postingCode;
    postTagged(tagged, calls);
    if (GLO.POSTTYPE == PostingKind::posted && refresh) refresh();
    clearOwnMark();
}

void PostTaggedPickTickets(const std::vector<std::uint16_t>& tagged, const std::function<void()>& refresh,
                           const PostingCalls& calls) {
    if (fetchCurrentUser().failed()) return;  // told
    if (tagged.empty()) {
        ui::beep();
        ui::message("You have not tagged any batches for Posting.", "No Tagged Batches", ui::MessageIcon::Exclamation);
        return;
    }
    LaunchPosting(pickTicketPosting, PostingKind::pickTickets, tagged, refresh, calls);
}

}  // namespace krv
