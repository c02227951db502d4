/*
 * Keeps each window's tagged batch ids in step with the in-use marks on INBatch. Every change to a
 * BatchTags object's sorted tagged_ goes through setTags, mark or untag. These also adjust a
 * per-session SessionTagCounts under its mutex, so a mark is released only when the last window of
 * the session that tags the batch lets it go. Claims and releases go through claimBatch and
 * releaseBatch. Batch reads use the shared INB buffer through readBatch, and their failures travel
 * in a ReadStatus to warnOfFailedRead.
 */
#include "transactions/batches/batch_tags.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/net_user.h"
#include "records/short_write.h"
#include "transactions/batches/batch_in_use.h"

namespace krv {
namespace {

// Adds the file name to the thread's last error text; called after a claim, release or put that
// failed.
void reportSaveFailure() { ui::message(threadError().text + " Saving INBatch"); }

// Whether the batch given is marked by another user who is signed on in the company; a read
// that fails is kept in `read`.
bool heldBySignedOnOther(const INBatchRecord& batch, ReadStatus& read) {
    // An empty holder, the current user, or a NetUser file that will not open counts as not held,
    // so nothing is asked.
    const std::string holder = batch.InUseBy.clipped();
    if (holder.empty() || batch.InUseBy == GLO.USERID || openFiles({&NetUser}) != 0) return false;
    NetUser.clear();
    NET.UserID = holder;
    NET.CompanyID = GLO.COMPANYID;
    // A NetUser row for the holder in the current company is what counts as signed on; a missing
    // row gives false, and so does a failed read, which stays in read.
    const bool signedOn = read.took(NetUser.get(NetUserRecord::KeyUserCompany));
    clearError();
    return signedOn;
}

// How many windows of the session tag each batch. A release decides under the mutex, so that
// no window of the session tags the batch between the count and the write.
struct SessionTagCounts {
    std::mutex mutex;
    // Maps each batch id to the number of this session's windows that tag it; ids that no window
    // tags are erased, so count gives 0 for them.
    std::map<std::uint16_t, int> windows;

    void add(std::uint16_t batchId) { ++windows[batchId]; }
    void drop(std::uint16_t batchId) {
        const auto at = windows.find(batchId);
        // Dropping an id that has no entry does nothing; reaching zero removes the entry.
        if (at != windows.end() && --at->second <= 0) windows.erase(at);
    }
    int count(std::uint16_t batchId) const {
        const auto at = windows.find(batchId);
        return at == windows.end() ? 0 : at->second;
    }
};

// One instance per session, shared by every BatchTags of that session.
SessionTagCounts& sessionTags() { return sessionScope().get<SessionTagCounts>(); }

bool readBatch(std::uint16_t batchId, ReadStatus& read) {
    INBatch.clear();
    INB.BatchID = batchId;
    // Leaves the row in the shared INB buffer, where callers test or change it.
    return read.took(INBatch.get(INBatchRecord::KeyBatchID));
}

}  // namespace

bool batchOpenToUser(const INBatchRecord& batch) { return batch.Secure == 0 || batch.UserID == GLO.USERID; }

BatchTagRules pickTicketBatchRules() {
    return {.mayTag = batchOpenToUser,
            .refuseTag =
                [](const INBatchRecord& batch) {
                    ui::message("This batch can only be tagged by user " + batch.UserID.clipped() + ".",
                                "Unable to Tag Batch", ui::MessageIcon::Information);
                },
            .inUseOpening = "This batch is flagged as being in use by|user ",
            .tagAllRefusal = "At least one Pull Ticket Batch is currently in use by another user"};
}

BatchTagRules adjustmentBatchRules() {
    // With mayTag null, toggle reads no batch before tagging and tagAll runs no security pass.
    return {.mayTag = nullptr,
            .refuseTag = nullptr,
            .inUseOpening = "This adjustment batch is flagged as being in use |by user ",
            .inUseIcon = ui::MessageIcon::Question,
            .tagAllRefusal = "At least one Adjustment Batch is currently in use by another user",
            .tagAllPassesOwnTags = true};
}

ShowTags nextShowTags(ShowTags shown) {
    switch (shown) {
    // Cycles All, Tagged, Untagged and back to All.
    case ShowTags::All: return ShowTags::Tagged;
    case ShowTags::Tagged: return ShowTags::Untagged;
    case ShowTags::Untagged: break;
    }
    return ShowTags::All;
}

std::string showTagsText(ShowTags shown) {
    switch (shown) {
    case ShowTags::Tagged: return "Showing Tagged";
    case ShowTags::Untagged: return "Showing UnTagged";
    case ShowTags::All: break;
    }
    return "Show All";
}

std::vector<std::uint16_t> batchIdsInFile(ReadStatus& read) {
    std::vector<std::uint16_t> ids;
    // When the open fails, no ids are returned and nothing is recorded in read.
    if (openFiles({&INBatch}) != 0) return ids;
    INBatch.clear();
    if (read.took(INBatch.setToStart(INBatchRecord::KeyBatchID)))
        while (read.took(INBatch.next())) ids.push_back(INB.BatchID);
    clearError();
    // A partial list is never returned: any failure empties it.
    if (read.failed()) ids.clear();
    return ids;
}

bool BatchTags::askInUse(const std::string& holder) const {
    // Only the second button, Proceed, answers true.
    return ui::message(rules_.inUseOpening + holder + ".  If you suspect that user " + holder + "|" +
                           "is not currently using the batch, please check.|" +
                           "If you are certain there are no other users entering |" +
                           "or posting in this batch, you may select Proceed.",
                       "Batch In Use", rules_.inUseIcon, "&Cancel|&Proceed") == 2;
}

bool BatchTags::claim(std::uint16_t batchId) const {
    // The first call does not override another holder; only after Proceed does the second call
    // force the claim. Any outcome other than Claimed returns false, and only Failed is reported.
    BatchClaim claim = claimBatch(batchId, false);
    if (claim.outcome == BatchClaimOutcome::HeldByAnother) {
        if (!askInUse(claim.holder)) return false;
        claim = claimBatch(batchId, true);
    }
    if (claim.outcome == BatchClaimOutcome::Failed) reportSaveFailure();
    return claim.outcome == BatchClaimOutcome::Claimed;
}

bool BatchTags::proceedDespiteHolder(const INBatchRecord& batch) const {
    ReadStatus read;
    const bool held = heldBySignedOnOther(batch, read);
    // warnOfFailedRead answers true after a failure, so a failed read gives false before any
    // question; a batch nobody holds goes on without asking.
    return !warnOfFailedRead(read) && (!held || askInUse(batch.InUseBy.clipped()));
}

bool BatchTags::letGoBeforeEmptying(std::uint16_t batchId) const {
    // A batch this window tags is already the user's to empty, so nothing is read.
    if (holds(batchId)) return true;
    ReadStatus read;
    if (!readBatch(batchId, read)) {
        warnOfFailedRead(read);
        return false;
    }
    // A copy of the row, so the holder's id used below is the one just read.
    const INBatchRecord batch = INB;
    const bool held = heldBySignedOnOther(batch, read);
    if (warnOfFailedRead(read)) return false;
    if (!held) return true;
    if (!askInUse(batch.InUseBy.clipped())) return false;
    // A failed release is reported, but the emptying still goes on.
    if (releaseBatch(batchId) != 0) reportSaveFailure();
    return true;
}

// A batch the security pass refuses is neither tagged nor untagged (after "&Rev tags" it may
// be tagged without its owner's leave; its mark stays).
bool BatchTags::toggle(std::uint16_t batchId) {
    ReadStatus read;
    // The batch is read only when there is a security pass; a read that finds nothing carries on
    // to the untag or claim below, and a failed read is told just after this test.
    if (rules_.mayTag && readBatch(batchId, read) && !rules_.mayTag(INB)) {
        if (rules_.refuseTag) rules_.refuseTag(INB);
        return false;
    }
    if (warnOfFailedRead(read)) return false;
    // Already tagged: the tag goes, and so does the mark unless another window of the session
    // still tags the batch.
    if (holds(batchId)) {
        if (untag(batchId) != 0) {
            reportSaveFailure();
            return false;
        }
        return true;
    }
    if (!claim(batchId)) return false;
    // The tag is added only after the claim succeeded.
    mark(batchId, true);
    return true;
}

// Every read comes before the first write, so that a read that fails stamps nothing; the
// security pass is decided on the batches as the write read them.
bool BatchTags::tagAll(const std::vector<std::uint16_t>& listed) {
    bool heldElsewhere = false;
    ReadStatus read;
    std::vector<std::uint16_t> inFile, refused;
    const int code = inWriteTransaction({&INBatch}, [&] {
        // read and refused start clean each time the body runs, so nothing from an earlier run of
        // it reaches the result.
        read = {};
        refused.clear();
        for (std::uint16_t id : listed) {
            if (!readBatch(id, read)) {
                // A failed read ends the body with its code; a listed batch missing from the file
                // is skipped.
                if (read.failed()) return read.failure().code;
                continue;
            }
            const bool held = !INB.InUseBy.blank() && !(INB.InUseBy == GLO.USERID);
            // A batch held by someone else stops everything, unless the rules let this window's
            // own tags pass; returning -1 fails the body before any put.
            if (held && !(rules_.tagAllPassesOwnTags && holds(id))) {
                heldElsewhere = true;
                return -1;
            }
        }
        // Every batch of the file is tagged afterwards, not only the listed ones, so the security
        // pass covers all of them.
        inFile = batchIdsInFile(read);
        if (rules_.mayTag)
            for (std::uint16_t id : inFile)
                if (readBatch(id, read) && !rules_.mayTag(INB)) refused.push_back(id);
        if (read.failed()) return read.failure().code;
        clearError();
        // Only listed batches are stamped, and each is read again because the passes above left
        // other rows in INB.
        for (std::uint16_t id : listed) {
            if (!readBatch(id, read)) continue;
            INB.InUseBy = GLO.USERID;
            if (int rc = INBatch.put()) return rc;
        }
        return read.failed() ? read.failure().code : 0;
    });
    if (heldElsewhere) {
        ui::message(rules_.tagAllRefusal, "Cannot Tag All", ui::MessageIcon::Exclamation);
        return false;
    }
    if (warnOfFailedRead(read)) return false;
    if (code != 0) {
        reportSaveFailure();
        return false;
    }
    // Replaces this window's tags with every batch read from the file.
    setTags(inFile);
    // Refused batches are untagged from the highest id down; when the release fails, mark still
    // drops the tag and the batch keeps its in-use mark.
    for (auto id = refused.rbegin(); id != refused.rend(); ++id)
        if (untag(*id) != 0) {
            clearError();  // the pass reports nothing
            mark(*id, false);
        }
    return true;
}

void BatchTags::untagAll() {
    // A copy, because untag erases from tagged_ during the loop.
    const std::vector<std::uint16_t> tagged = tagged_;
    for (std::uint16_t id : tagged)
        if (untag(id) != 0) reportSaveFailure();
    // Drops any tag left behind because its release failed.
    forget();
}

bool BatchTags::reverse() {
    ReadStatus read;
    const std::vector<std::uint16_t> inFile = batchIdsInFile(read);
    if (warnOfFailedRead(read)) return false;
    std::vector<std::uint16_t> untagged;
    for (std::uint16_t id : inFile)
        if (!holds(id)) untagged.push_back(id);
    setTags(untagged);
    return true;
}

bool BatchTags::holds(std::uint16_t batchId) const {
    // Relies on tagged_ staying ascending, which setTags and mark keep.
    return std::binary_search(tagged_.begin(), tagged_.end(), batchId);
}

bool BatchTags::shows(ShowTags shown, std::uint16_t batchId) const {
    // Tagged mode shows the ids held here and Untagged mode shows the rest; a tagged id 5 shows
    // under All and Tagged only.
    return shown == ShowTags::All || holds(batchId) == (shown == ShowTags::Tagged);
}

void BatchTags::setTags(std::vector<std::uint16_t> batchIds) {
    std::sort(batchIds.begin(), batchIds.end());
    // Sorted and made unique so that holds can use a binary search and each id counts once.
    batchIds.erase(std::unique(batchIds.begin(), batchIds.end()), batchIds.end());
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    // All old ids are dropped before the new ones are added, so an id in both lists keeps the same
    // count.
    for (std::uint16_t id : tagged_) counts.drop(id);
    for (std::uint16_t id : batchIds) counts.add(id);
    tagged_ = std::move(batchIds);
}

void BatchTags::mark(std::uint16_t batchId, bool tagged) {
    // lower_bound gives both the membership test and the insert point that keeps tagged_
    // ascending.
    const auto at = std::lower_bound(tagged_.begin(), tagged_.end(), batchId);
    const bool held = at != tagged_.end() && *at == batchId;
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    if (tagged && !held) {
        tagged_.insert(at, batchId);
        counts.add(batchId);
    }
    if (!tagged && held) {
        tagged_.erase(at);
        counts.drop(batchId);
    }
}

int BatchTags::untag(std::uint16_t batchId) {
    const auto at = std::lower_bound(tagged_.begin(), tagged_.end(), batchId);
    // An id this window does not tag is left alone and counts as success.
    if (at == tagged_.end() || *at != batchId) return 0;
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    // A count of 1 means this window is the last one tagging the batch, so its mark is released.
    // If two windows tag batch 7 the count is 2, and the first to untag leaves the mark. A failed
    // release returns with the tag kept.
    if (counts.count(batchId) <= 1)
        if (int code = releaseBatch(batchId)) return code;
    tagged_.erase(at);
    counts.drop(batchId);
    return 0;
}

int releaseUntagged(std::uint16_t batchId) {
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    // Decided under the same lock as untag, so no window of the session tags the batch between the
    // count and the release.
    return counts.count(batchId) > 0 ? 0 : releaseBatch(batchId);
}

}  // namespace krv
