#include "transactions/batches/batch_tags.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"
#include "records/net_user.h"
#include "records/short_write.h"
#include "transactions/batches/batch_in_use.h"
#include "transactions/batches/batch_numbers.h"

namespace krv {
namespace {

void reportSaveFailure() { ui::message(threadError().text + " Saving INBatch"); }

// Whether the batch given is marked by another user who is signed on in the company.
bool heldBySignedOnOther(const INBatchRecord& batch) {
    const std::string holder = batch.InUseBy.clipped();
    if (holder.empty() || batch.InUseBy == GLO.USERID || openFiles({&NetUser}) != 0) return false;
    NetUser.clear();
    NET.UserID = holder;
    NET.CompanyID = GLO.COMPANYID;
    const bool signedOn = NetUser.get(NetUserRecord::KeyUserCompany) == 0;
    clearError();
    return signedOn;
}

// How many windows of the session tag each batch. A release decides under the mutex, so that
// no window of the session tags the batch between the count and the write.
struct SessionTagCounts {
    std::mutex mutex;
    std::map<std::uint16_t, int> windows;

    void add(std::uint16_t batchId) { ++windows[batchId]; }
    void drop(std::uint16_t batchId) {
        const auto at = windows.find(batchId);
        if (at != windows.end() && --at->second <= 0) windows.erase(at);
    }
    int count(std::uint16_t batchId) const {
        const auto at = windows.find(batchId);
        return at == windows.end() ? 0 : at->second;
    }
};

SessionTagCounts& sessionTags() { return sessionScope().get<SessionTagCounts>(); }

bool readBatch(std::uint16_t batchId) {
    INBatch.clear();
    INB.BatchID = batchId;
    return INBatch.get(INBatchRecord::KeyBatchID) == 0;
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
    return {.mayTag = nullptr,
            .refuseTag = nullptr,
            .inUseOpening = "This adjustment batch is flagged as being in use |by user ",
            .tagAllRefusal = "At least one Adjustment Batch is currently in use by another user",
            .tagAllPassesOwnTags = true};
}

ShowTags nextShowTags(ShowTags shown) {
    switch (shown) {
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

std::vector<std::uint16_t> batchIdsInFile() {
    std::vector<std::uint16_t> ids;
    if (openFiles({&INBatch}) != 0) return ids;
    INBatch.clear();
    if (INBatch.setToStart(INBatchRecord::KeyBatchID) == 0)
        while (INBatch.next() == 0) ids.push_back(INB.BatchID);
    clearError();
    return ids;
}

bool BatchTags::askInUse(const std::string& holder) const {
    return ui::message(rules_.inUseOpening + holder + ".  If you suspect that user " + holder + "|" +
                           "is not currently using the batch, please check.|" +
                           "If you are certain there are no other users entering |" +
                           "or posting in this batch, you may select Proceed.",
                       "Batch In Use", ui::MessageIcon::Exclamation, "&Cancel|&Proceed") == 2;
}

bool BatchTags::claim(std::uint16_t batchId) const {
    BatchClaim claim = claimBatch(batchId, false);
    if (claim.outcome == BatchClaimOutcome::HeldByAnother) {
        if (!askInUse(claim.holder)) return false;
        claim = claimBatch(batchId, true);
    }
    if (claim.outcome == BatchClaimOutcome::Failed) reportSaveFailure();
    return claim.outcome == BatchClaimOutcome::Claimed;
}

bool BatchTags::proceedDespiteHolder(const INBatchRecord& batch) const {
    return !heldBySignedOnOther(batch) || askInUse(batch.InUseBy.clipped());
}

bool BatchTags::letGoBeforeEmptying(std::uint16_t batchId) const {
    if (holds(batchId)) return true;
    if (!readBatch(batchId)) return false;
    const INBatchRecord batch = INB;
    if (!heldBySignedOnOther(batch)) return true;
    if (!askInUse(batch.InUseBy.clipped())) return false;
    if (releaseBatch(batchId) != 0) reportSaveFailure();
    return true;
}

// A batch the security pass refuses is neither tagged nor untagged (after "&Rev tags" it may
// be tagged without its owner's leave; its mark stays).
bool BatchTags::toggle(std::uint16_t batchId) {
    if (rules_.mayTag && readBatch(batchId) && !rules_.mayTag(INB)) {
        if (rules_.refuseTag) rules_.refuseTag(INB);
        return false;
    }
    if (holds(batchId)) {
        if (untag(batchId) != 0) {
            reportSaveFailure();
            return false;
        }
        return true;
    }
    if (!claim(batchId)) return false;
    mark(batchId, true);
    return true;
}

bool BatchTags::tagAll(const std::vector<std::uint16_t>& listed) {
    bool heldElsewhere = false;
    const int code = inWriteTransaction({&INBatch}, [&] {
        for (std::uint16_t id : listed) {
            if (!readBatch(id)) continue;
            const bool held = !INB.InUseBy.blank() && !(INB.InUseBy == GLO.USERID);
            if (held && !(rules_.tagAllPassesOwnTags && holds(id))) {
                heldElsewhere = true;
                return -1;
            }
        }
        clearError();
        for (std::uint16_t id : listed) {
            if (!readBatch(id)) continue;
            INB.InUseBy = GLO.USERID;
            if (int rc = INBatch.put()) return rc;
        }
        return 0;
    });
    if (heldElsewhere) {
        ui::message(rules_.tagAllRefusal, "Cannot Tag All", ui::MessageIcon::Exclamation);
        return false;
    }
    if (code != 0) {
        reportSaveFailure();
        return false;
    }
    setTags(batchIdsInFile());
    if (rules_.mayTag) {
        const std::vector<std::uint16_t> tagged = tagged_;
        for (auto id = tagged.rbegin(); id != tagged.rend(); ++id) {
            if (!readBatch(*id) || rules_.mayTag(INB)) continue;
            if (untag(*id) != 0) {
                clearError();  // the pass reports nothing
                mark(*id, false);
            }
        }
    }
    return true;
}

void BatchTags::untagAll() {
    const std::vector<std::uint16_t> tagged = tagged_;
    for (std::uint16_t id : tagged)
        if (untag(id) != 0) reportSaveFailure();
    forget();
}

void BatchTags::untagPosted() {
    const std::vector<std::uint16_t> tagged = tagged_;
    for (std::uint16_t id : tagged)
        if (!hasUnpostedTickets(id) && untag(id) != 0) {
            reportSaveFailure();
            mark(id, false);
        }
}

void BatchTags::reverse() {
    std::vector<std::uint16_t> untagged;
    for (std::uint16_t id : batchIdsInFile())
        if (!holds(id)) untagged.push_back(id);
    setTags(untagged);
}

bool BatchTags::holds(std::uint16_t batchId) const {
    return std::binary_search(tagged_.begin(), tagged_.end(), batchId);
}

bool BatchTags::shows(ShowTags shown, std::uint16_t batchId) const {
    return shown == ShowTags::All || holds(batchId) == (shown == ShowTags::Tagged);
}

void BatchTags::setTags(std::vector<std::uint16_t> batchIds) {
    std::sort(batchIds.begin(), batchIds.end());
    batchIds.erase(std::unique(batchIds.begin(), batchIds.end()), batchIds.end());
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    for (std::uint16_t id : tagged_) counts.drop(id);
    for (std::uint16_t id : batchIds) counts.add(id);
    tagged_ = std::move(batchIds);
}

void BatchTags::mark(std::uint16_t batchId, bool tagged) {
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
    if (at == tagged_.end() || *at != batchId) return 0;
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    if (counts.count(batchId) <= 1)
        if (int code = releaseBatch(batchId)) return code;
    tagged_.erase(at);
    counts.drop(batchId);
    return 0;
}

int releaseUntagged(std::uint16_t batchId) {
    SessionTagCounts& counts = sessionTags();
    const std::lock_guard lock(counts.mutex);
    return counts.count(batchId) > 0 ? 0 : releaseBatch(batchId);
}

}  // namespace krv
