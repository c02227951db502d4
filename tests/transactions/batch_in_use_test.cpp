#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "platform/web/web_session.h"
#include "suite/signed_in_users.h"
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

// Users of the web host: signing in gives a user their NetUser row, so that another user's
// claim of a batch they hold asks first; signing out (or a second sign-in's ending the first
// session) and a host killed meanwhile leave a batch they held to be taken without a question.
TEST_F(BatchInUse, AUserSignedInIsAskedAboutAndOneSignedOutOrLeftByAKilledHostIsNot) {
    const std::vector<web::MenuEntry> menu;
    const web::SessionHooks hooks{{}, {}, [](const web::HostUser& user) {
                                      return suite::signInToCompany({user.dataPath, user.userId, user.companyId});
                                  }};
    auto signIn = [&](const char* userId) {
        return std::make_unique<web::WebSession>(web::HostUser{userId, "DEMO", folder.path()}, menu, hooks);
    };
    auto stampAs = [](const char* userId) {
        INB.BatchID = 3;
        ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        INB.InUseBy = userId;
        ASSERT_EQ(INBatch.put(), 0);
    };
    auto claimAsBob = [] {
        GLO.USERID = "BOB";
        return claimBatch(3, false);
    };

    stampAs("ADM");
    std::unique_ptr<web::WebSession> adm = signIn("ADM");
    std::unique_ptr<web::WebSession> bob = signIn("BOB");
    BatchClaim claim = claimAsBob();
    EXPECT_EQ(claim.outcome, BatchClaimOutcome::HeldByAnother);
    EXPECT_EQ(claim.holder, "ADM");

    std::unique_ptr<web::WebSession> admAgain = signIn("ADM");  // ends the first session, as the host does
    adm->end();
    EXPECT_EQ(claimAsBob().outcome, BatchClaimOutcome::HeldByAnother);
    admAgain->end();  // signs out
    EXPECT_EQ(claimAsBob().outcome, BatchClaimOutcome::Claimed);
    EXPECT_EQ(stamp(), "BOB");

    // CAL's row outlived the host that signed CAL in: the next sign-in to the company removes it.
    signOn("CAL");
    stampAs("CAL");
    EXPECT_EQ(claimAsBob().outcome, BatchClaimOutcome::HeldByAnother);
    bob->end();
    bob = signIn("BOB");
    EXPECT_EQ(claimAsBob().outcome, BatchClaimOutcome::Claimed);
    EXPECT_EQ(stamp(), "BOB");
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
