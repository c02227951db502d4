#pragma once
// Tagging batches in a batch window: each window keeps its own tagged batch ids (ascending,
// each once), since a session runs its windows side by side and each window lists, proofs
// and posts what it tagged; the posting is handed them in TAGQUE (launch_posting.h). A tag
// claims the batch for the user through its in-use mark (batch_in_use.h), asking the named
// in-use question when a user signed on in the company holds it. Both batch windows tag
// through here; what differs between them is given by their BatchTagRules:
//
//   | rule                         | pick-ticket batches                 | adjustment batches          |
//   |------------------------------|-------------------------------------|-----------------------------|
//   | who may tag a batch          | owner, or any user when not secured | every user, every batch     |
//   | Tag All's security pass      | untags secured batches of others    | none                        |
//   | Tag All is stopped by        | any listed batch held by another    | the same, unless tagged here|
//   | in-use question opens with   | "This batch is flagged as being     | "This adjustment batch is   |
//   |                              |  in use by|user "                   |  flagged as being in use    |
//   |                              |                                     |  |by user "                 |
//   | Tag All refusal names        | "Pull Ticket Batch"                 | "Adjustment Batch"          |
//   | marks cleared on closing and | yes (untagAll)                      | no: marks stay              |
//   |  after a posting             |                                     |                             |
//
// The mark belongs to the batch and the tags to each window: a window that untags a batch
// clears its mark only when no other window of the session still tags it, since that window
// would still list, proof and post it as the user's.
//
// A read of the batches (or of who is signed on) that fails stops what was asked: the person
// is told once which file failed and why (failed_read_warning.h), no tag changes and nothing
// is written.
//
//   BatchTags tags(pickTicketBatchRules());
//   tags.toggle(INB.BatchID);            // tags (claims) or untags (releases) one batch
//   tags.tagAll(listedIds);
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/data/read_status.h"
#include "platform/runtime/ui/user_seam.h"
#include "records/in_batch.h"

namespace krv {

struct BatchTagRules {
    // The batch security pass: whether the current user may tag the batch in the buffer
    // given; null: every batch may be tagged.
    std::function<bool(const INBatchRecord&)> mayTag;
    // Shown when `mayTag` refuses the batch a user asked to tag.
    std::function<void(const INBatchRecord&)> refuseTag;
    std::string inUseOpening;        // the question's text before the holder's id
    ui::MessageIcon inUseIcon = ui::MessageIcon::Exclamation;  // the question's icon
    std::string tagAllRefusal;       // "Cannot Tag All"'s text
    bool tagAllPassesOwnTags = false;  // a batch tagged here does not stop Tag All
};

// A pick-ticket batch is open to its owner, and to every user while it is not secured.
bool batchOpenToUser(const INBatchRecord& batch);

BatchTagRules pickTicketBatchRules();
BatchTagRules adjustmentBatchRules();

// Show tags: which batches the list shows.
enum class ShowTags { All, Tagged, Untagged };

ShowTags nextShowTags(ShowTags shown);
std::string showTagsText(ShowTags shown);  // "Show All", "Showing Tagged", "Showing UnTagged"

// Every batch id of INBatch, in the order of its batch numbers; none when a read failed (kept
// in `read`).
std::vector<std::uint16_t> batchIdsInFile(ReadStatus& read);

class BatchTags {
public:
    explicit BatchTags(BatchTagRules rules) : rules_(std::move(rules)) {}
    BatchTags(const BatchTags&) = delete;
    BatchTags& operator=(const BatchTags&) = delete;
    ~BatchTags() { forget(); }

    // The named in-use question ("Batch In Use", Cancel / Proceed): true for Proceed.
    bool askInUse(const std::string& holder) const;

    // Claims the batch for the user, asking first when a user signed on in the company holds
    // it; false when the user cancelled, the batch is gone or the write failed (reported).
    bool claim(std::uint16_t batchId) const;

    // Whether the user goes on with the batch in the buffer given: yes when it is free, the
    // user's, or held by a user not signed on in the company; else the named question decides.
    // No after a failed read (told).
    bool proceedDespiteHolder(const INBatchRecord& batch) const;

    // Before a batch is emptied: a batch tagged here, free, the user's or held by a user not
    // signed on in the company goes on unchanged; a live holder's asks the named question,
    // and Proceed blanks its mark. False when the user cancelled, the batch is gone or a read
    // failed (told).
    bool letGoBeforeEmptying(std::uint16_t batchId) const;

    // Tags the batch (cancelled at the question, it stays untagged) or untags it, releasing
    // its mark whoever holds it unless another window of the session tags it; a batch the
    // security pass refuses keeps its tag and mark either way. True when the tag changed (not
    // after a failed read, told).
    bool toggle(std::uint16_t batchId);

    // Stamps every listed batch for the user and tags every batch of the file, in one short
    // write; a listed batch held by another user refuses it all ("Cannot Tag All"), and so does
    // a read that fails (told). Then the security pass untags and releases the batches the user
    // may not tag. True when tagged.
    bool tagAll(const std::vector<std::uint16_t>& listed);

    // Releases the mark of every tagged batch, whoever holds it, and drops every tag (a batch
    // another window of the session tags keeps its mark).
    void untagAll();

    // Tags every untagged batch of the file and untags the tagged ones; marks untouched. False,
    // the tags unchanged, when the read of the batches failed (told).
    bool reverse();

    // Drops every tag; marks untouched (a window opening or closing).
    void forget() { setTags({}); }

    bool holds(std::uint16_t batchId) const;
    // Whether the batch is listed in the show mode given.
    bool shows(ShowTags shown, std::uint16_t batchId) const;
    // The tagged batch ids, ascending: what the window's proof listing lists and its posting posts.
    const std::vector<std::uint16_t>& batches() const { return tagged_; }

private:
    void setTags(std::vector<std::uint16_t> batchIds);
    void mark(std::uint16_t batchId, bool tagged);
    // Drops the tag of the batch, releasing its mark when no other window of the session tags
    // it; the release's code (the tag stays when it failed).
    int untag(std::uint16_t batchId);

    BatchTagRules rules_;
    std::vector<std::uint16_t> tagged_;  // ascending
};

// Blanks the batch's in-use mark (as releaseBatch does) unless a window of the calling
// thread's session tags it; the runtime code.
int releaseUntagged(std::uint16_t batchId);

}  // namespace krv
