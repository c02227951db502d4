#pragma once
// The in-use stamp of a batch (INB:InUseBy): the user working in it. Claiming reads the
// stamp and writes the new one in one short write, so two users never both claim a batch.
// A stamp of a user who has no NetUser row in the company is taken over without a question;
// a live holder's stamp only when the window's question was answered with Proceed.
//
//   BatchClaim claim = claimBatch(id, false);
//   if (claim.outcome == BatchClaimOutcome::HeldByAnother && askInUse(claim.holder)) claimBatch(id, true);
#include <cstdint>
#include <string>

namespace krv {

enum class BatchClaimOutcome { Claimed, HeldByAnother, Missing, Failed };

struct BatchClaim {
    BatchClaimOutcome outcome = BatchClaimOutcome::Failed;
    std::string holder;  // the user who holds it, when held by another
};

// Stamps the batch with USERID when it is free, the user's own, held by a user not signed on
// in the company, or `takeOver` is set; otherwise writes nothing and names the holder.
BatchClaim claimBatch(std::uint16_t batchId, bool takeOver);

// Blanks the batch's stamp, whoever holds it; a batch gone is nothing to do. The runtime code.
int releaseBatch(std::uint16_t batchId);

}  // namespace krv
