#include <gtest/gtest.h>

#include <atomic>

#include "transactions/batches/batch_in_use.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class BatchInUse : public TransactionsTest {
protected:
    BatchInUse() {
        INBatch.clear();
        INB.BatchID = 3;
        INB.SortID = 3;
        EXPECT_EQ(INBatch.add(), 0);
    }
    static void signOn(const char* userId) {
        NetUser.clear();
        NET.UserID = userId;
        NET.CompanyID = GLO.COMPANYID;
        ASSERT_EQ(NetUser.add(), 0);
    }
    static std::string stamp() {
        INB.BatchID = 3;
        EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        return INB.InUseBy.clipped();
    }
};

TEST_F(BatchInUse, ClaimsFreeOwnAndAbandonedBatchesAndNamesALiveHolder) {
    EXPECT_EQ(claimBatch(3, false).outcome, BatchClaimOutcome::Claimed);
    EXPECT_EQ(stamp(), "ADM");
    EXPECT_EQ(claimBatch(3, false).outcome, BatchClaimOutcome::Claimed);  // its own

    GLO.USERID = "BOB";  // ADM has no NetUser row: BOB takes the batch over without a question
    EXPECT_EQ(claimBatch(3, false).outcome, BatchClaimOutcome::Claimed);
    EXPECT_EQ(stamp(), "BOB");

    signOn("BOB");
    GLO.USERID = "ADM";
    BatchClaim claim = claimBatch(3, false);
    EXPECT_EQ(claim.outcome, BatchClaimOutcome::HeldByAnother);
    EXPECT_EQ(claim.holder, "BOB");
    EXPECT_EQ(stamp(), "BOB");
    EXPECT_EQ(claimBatch(3, true).outcome, BatchClaimOutcome::Claimed);  // the user chose Proceed
    EXPECT_EQ(stamp(), "ADM");

    EXPECT_EQ(releaseBatch(3), 0);
    EXPECT_EQ(stamp(), "");
    EXPECT_EQ(claimBatch(9, false).outcome, BatchClaimOutcome::Missing);
    EXPECT_EQ(releaseBatch(9), 0);
}

TEST_F(BatchInUse, TwoUsersClaimingAtOnceOneGetsIt) {
    signOn("ADM");
    signOn("BOB");
    std::atomic<int> claimed = 0, refused = 0;
    runTwoSessions([&](int session, ScriptedUser&) {
        GLO.USERID = session == 1 ? "ADM" : "BOB";
        GLO.COMPANYID = "DEMO";
        BatchClaim claim = claimBatch(3, false);
        if (claim.outcome == BatchClaimOutcome::Claimed) ++claimed;
        if (claim.outcome == BatchClaimOutcome::HeldByAnother) ++refused;
    });
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(refused, 1);
}

}  // namespace
}  // namespace krv::test
