/*
 * Claims and releases a batch's in-use stamp inside write transactions, so the stamp is read and
 * rewritten together. readBatch and signedOn fill the INBatch and NetUser buffers by key.
 * claimBatch reports through BatchClaim, whose outcome stays Failed unless the transaction returns
 * 0 or the lambda has set Missing or HeldByAnother.
 */
#include "transactions/batches/batch_in_use.h"

#include "platform/runtime/core/thread_error.h"
#include "records/globals.h"
#include "records/in_batch.h"
#include "records/net_user.h"
#include "records/short_write.h"

namespace krv {

namespace {

int readBatch(std::uint16_t batchId) {
    INBatch.clear();
    INB.BatchID = batchId;
    return INBatch.get(INBatchRecord::KeyBatchID);
}

// Whether `userId` is signed on in the company (has a NetUser row there).
bool signedOn(const std::string& userId, int& code) {
    NetUser.clear();
    NET.UserID = userId;
    NET.CompanyID = GLO.COMPANYID;
    code = NetUser.get(NetUserRecord::KeyUserCompany);
    // A missing NetUser row is not an error: code goes back to 0 and false is returned, so
    // claimBatch goes on to take over the stamp.
    if (code == errors::recordNotFound) {
        code = 0;
        return false;
    }
    return code == 0;
}

}  // namespace

BatchClaim claimBatch(std::uint16_t batchId, bool takeOver) {
    BatchClaim claim;
    const int code = inWriteTransaction({&INBatch, &NetUser}, [&] {
        const int read = readBatch(batchId);
        if (read == errors::recordNotFound) {
            claim.outcome = BatchClaimOutcome::Missing;
            return read;
        }
        if (read) return read;
        const std::string holder = INB.InUseBy.clipped();
        if (!holder.empty() && !(INB.InUseBy == GLO.USERID) && !takeOver) {
            int lookup = 0;
            if (signedOn(holder, lookup)) {
                claim.outcome = BatchClaimOutcome::HeldByAnother;
                claim.holder = holder;
                // The -1 ends the transaction without a write; because it is nonzero, the
                // HeldByAnother outcome set here is kept.
                return -1;
            }
            // A failed NetUser read stops the claim, leaving the outcome Failed.
            if (lookup) return lookup;
        }
        INB.InUseBy = GLO.USERID;
        return INBatch.put();
    });
    if (code == 0) claim.outcome = BatchClaimOutcome::Claimed;
    return claim;
}

int releaseBatch(std::uint16_t batchId) {
    return inWriteTransaction({&INBatch}, [&] {
        // A batch that is gone counts as released and gives 0; any other read failure is returned
        // as it is.
        if (int read = readBatch(batchId)) return read == errors::recordNotFound ? 0 : read;
        if (INB.InUseBy.blank()) return 0;
        INB.InUseBy.clear();
        return INBatch.put();
    });
}

}  // namespace krv
