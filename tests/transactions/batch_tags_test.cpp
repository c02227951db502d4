/*
 * Tests BatchTags, which keeps one window's set of tagged batches and claims each batch it tags by
 * writing the user into the batch's in-use mark on file. The fixture files four batches under two
 * users at different security levels and builds two BatchTags side by side, one with the
 * pick-ticket rules and one with the adjustment rules. marks() reads every batch's mark back from
 * the file, so each test checks both what the window holds and what other stations would see. The
 * cases cover single toggles and the "Batch In Use" question, refusals of secured batches, Tag
 * All, Untag All, reverse, the show filter, and two sessions tagging all at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "batch_fixture.h"
#include "platform/runtime/core/input_wait.h"
#include "tests/support/raw_sql.h"
#include "transactions/batches/batch_tags.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Batches 1 to 4: 1 ADM's own, 2 BOB's open, 3 BOB's secured (1), 4 BOB's hidden (2).
class BatchTagsTest : public TransactionsTest {
protected:
    BatchTagsTest() {
        addBatch(1, 10, "ADM", 0);
        addBatch(2, 20, "BOB", 0);
        addBatch(3, 30, "BOB", 1);
        addBatch(4, 40, "BOB", 2);
    }

    // Each batch's in-use mark, "-" when free.
    static std::vector<std::string> marks() {
        // Entry i belongs to the i-th ID batchIdsInFile yields; the tests read index 1 as batch 2
        // and compare whole lists in batch ID order.
        std::vector<std::string> all;
        ReadStatus read;
        // Each batch is fetched by its ID into the shared INB buffer, so after the loop that
        // buffer holds the last batch read.
        for (std::uint16_t id : batchIdsInFile(read)) {
            INB.BatchID = id;
            EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
            all.push_back(INB.InUseBy.blank() ? "-" : INB.InUseBy.clipped());
        }
        // Checked after the scan so that a read that stopped early fails the test instead of just
        // giving a shorter list.
        EXPECT_FALSE(read.failed());
        return all;
    }

    // Two windows over the same batches with different rules: pick tickets refuse another user's
    // secured batch, adjustments accept it.
    BatchTags pick{pickTicketBatchRules()};
    BatchTags adjustments{adjustmentBatchRules()};
};

TEST_F(BatchTagsTest, TaggingClaimsTheBatchAskingOnlyWhenASignedOnUserHoldsIt) {
    struct Case {
        const char* holder;
        bool holderSignedOn;
        int answer;  // to "Batch In Use"; 0: no question
        bool tagged;
        const char* markAfter;
    };
    // The holders are all different names, so a user signed on by an earlier case never holds the
    // batch in a later one.
    const Case cases[] = {
        {"", false, 0, true, "ADM"},     // free
        {"ADM", false, 0, true, "ADM"},  // own
        {"CAT", false, 0, true, "ADM"},  // holder not signed on in the company
        {"DAN", true, 1, false, "DAN"},  // Cancel
        {"EVE", true, 2, true, "ADM"},   // Proceed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.holder);
        markInUse(2, c.holder);
        if (c.holderSignedOn) signOn(c.holder);
        // Counting messages before the toggle lets the check below demand exactly one question for
        // the cases that ask and none for the rest.
        const std::size_t shown = user.messages().size();
        if (c.answer) user.answerMessage("in use by|user " + std::string(c.holder) + ".  If you suspect", c.answer);

        // toggle returns true when it changed the tag: true here for a new tag, false when Cancel
        // leaves the batch with its holder.
        EXPECT_EQ(pick.toggle(2), c.tagged);

        EXPECT_EQ(pick.holds(2), c.tagged);
        EXPECT_EQ(marks()[1], c.markAfter);
        // ASSERT, because the lines below read back() and must not run if no question was shown.
        ASSERT_EQ(user.messages().size(), shown + (c.answer ? 1 : 0));
        if (c.answer) {
            EXPECT_EQ(user.messages().back().request.title, "Batch In Use");
            EXPECT_THAT(user.messages().back().request.buttons, ElementsAre("&Cancel", "&Proceed"));
        }
        if (c.tagged) {
            // Untagging releases the mark, also one another user has taken over since.
            markInUse(2, "ZED");
            EXPECT_TRUE(pick.toggle(2));
            EXPECT_FALSE(pick.holds(2));
            EXPECT_EQ(marks()[1], "-");
        }
    }
}

TEST_F(BatchTagsTest, WorkingInABatchAsksOnlyWhenASignedOnUserHoldsIt) {
    INBatchRecord batch{};
    for (const char* holder : {"", "ADM", "CAT"}) {
        batch.InUseBy = holder;
        // A free batch, the user's own or one held by a user not signed on passes without any
        // question.
        EXPECT_TRUE(pick.proceedDespiteHolder(batch)) << holder;
    }
    signOn("DAN");
    batch.InUseBy = "DAN";
    // Answers are used in the order queued: Cancel on the first call gives false, Proceed on the
    // second gives true.
    user.answerMessage("in use by|user DAN.", 1).answerMessage("in use by|user DAN.", 2);
    EXPECT_FALSE(pick.proceedDespiteHolder(batch));
    EXPECT_TRUE(pick.proceedDespiteHolder(batch));
    EXPECT_EQ(user.messages().size(), 2u);
}

TEST_F(BatchTagsTest, ASecuredBatchOfAnotherUserIsRefusedForPickTicketsOnly) {
    for (std::uint16_t secured : {3, 4}) {
        user.answerMessage("This batch can only be tagged by user BOB.", 1);
        EXPECT_FALSE(pick.toggle(secured));
        EXPECT_EQ(user.messages().back().request.title, "Unable to Tag Batch");
    }
    EXPECT_THAT(pick.batches(), IsEmpty());
    // A refused tag writes no mark, so all four batches stay free.
    EXPECT_THAT(marks(), ElementsAre("-", "-", "-", "-"));

    EXPECT_TRUE(adjustments.toggle(4));
    EXPECT_TRUE(adjustments.toggle(3));
    // Tagged 4 then 3, yet batches() lists them 3, 4, in ID order.
    EXPECT_THAT(adjustments.batches(), ElementsAre(3, 4));
    EXPECT_THAT(marks(), ElementsAre("-", "-", "ADM", "ADM"));
}

// After "&Rev tags" a secured batch of another user is tagged; Tag on it is refused all the
// same, and its owner's mark stays.
TEST_F(BatchTagsTest, ASecuredBatchOfAnotherUserTaggedByReverseIsNotUntaggedEither) {
    markInUse(3, "BOB");
    // Reverse tags every untagged batch, secured ones included, without asking and without
    // touching marks.
    pick.reverse();
    ASSERT_THAT(pick.batches(), ElementsAre(1, 2, 3, 4));

    user.answerMessage("This batch can only be tagged by user BOB.", 1);
    // Once tagged by reverse, a secured batch of another user cannot be untagged with Tag either,
    // so it stays in the list and BOB keeps his mark.
    EXPECT_FALSE(pick.toggle(3));

    EXPECT_EQ(user.messages().back().request.title, "Unable to Tag Batch");
    EXPECT_THAT(pick.batches(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(marks(), ElementsAre("-", "-", "BOB", "-"));
}

TEST_F(BatchTagsTest, TagAllClaimsEveryBatchAndItsSecurityPassUntagsSecuredBatchesOfOthers) {
    // The security pass drops batches 3 and 4, so only 1 and 2 end tagged and claimed; the others
    // keep free marks.
    EXPECT_TRUE(pick.tagAll({1, 2, 3, 4}));
    EXPECT_THAT(pick.batches(), ElementsAre(1, 2));
    EXPECT_THAT(marks(), ElementsAre("ADM", "ADM", "-", "-"));

    // Untagging first frees 1 and 2, so the adjustment window's Tag All finds nothing held by
    // another user.
    pick.untagAll();
    EXPECT_TRUE(adjustments.tagAll({1, 2, 3, 4}));
    EXPECT_THAT(adjustments.batches(), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(marks(), ElementsAre("ADM", "ADM", "ADM", "ADM"));
}

TEST_F(BatchTagsTest, TagAllWhileAListedBatchIsHeldByAnotherChangesNothing) {
    EXPECT_TRUE(pick.toggle(1));
    markInUse(2, "BOB");
    user.answerMessage("At least one Pull Ticket Batch is currently in use by another user", 1);

    // Tag All refuses when a listed batch is held by another user, even one not signed on, unlike
    // toggle; the earlier tag of 1 stays and nothing else is written.
    EXPECT_FALSE(pick.tagAll({1, 2, 3, 4}));

    EXPECT_EQ(user.messages().back().request.title, "Cannot Tag All");
    EXPECT_THAT(pick.batches(), ElementsAre(1));
    EXPECT_THAT(marks(), ElementsAre("ADM", "BOB", "-", "-"));
    // A batch held elsewhere that the list does not show does not stop it; it is tagged but
    // keeps its mark.
    EXPECT_TRUE(pick.tagAll({1}));
    EXPECT_THAT(pick.batches(), ElementsAre(1, 2));
    EXPECT_THAT(marks(), ElementsAre("ADM", "BOB", "-", "-"));

    // The adjustment window lets its own tags through, whoever holds them now.
    pick.untagAll();
    // Tagged here first, then taken over by BOB: Tag All passes because the batch is already this
    // window's, and claims it back.
    EXPECT_TRUE(adjustments.toggle(2));
    markInUse(2, "BOB");
    EXPECT_TRUE(adjustments.tagAll({1, 2, 3, 4}));
    EXPECT_THAT(marks(), ElementsAre("ADM", "ADM", "ADM", "ADM"));
}

TEST_F(BatchTagsTest, UntagAllClearsForeignMarksAndReverseLeavesMarksAlone) {
    EXPECT_TRUE(pick.toggle(1));
    EXPECT_TRUE(pick.toggle(2));
    markInUse(2, "BOB");
    markInUse(3, "BOB");

    pick.reverse();
    // Reverse swaps which batches are tagged but leaves every mark as it was, BOB's on 2 and 3
    // included.
    EXPECT_THAT(pick.batches(), ElementsAre(3, 4));
    EXPECT_THAT(marks(), ElementsAre("ADM", "BOB", "BOB", "-"));
    pick.reverse();
    EXPECT_THAT(pick.batches(), ElementsAre(1, 2));

    pick.untagAll();
    EXPECT_THAT(pick.batches(), IsEmpty());
    // Untag All frees the batches it untags, clearing BOB's mark on 2, while BOB keeps 3, which
    // was not tagged.
    EXPECT_THAT(marks(), ElementsAre("-", "-", "BOB", "-"));
}

// Two batch windows side by side keep their tags apart: what one tags, untags or tags all
// leaves the other's tags as they are.
TEST_F(BatchTagsTest, EachWindowKeepsItsOwnTags) {
    EXPECT_TRUE(adjustments.toggle(1));
    EXPECT_TRUE(pick.toggle(2));
    EXPECT_THAT(adjustments.batches(), ElementsAre(1));
    EXPECT_THAT(pick.batches(), ElementsAre(2));
    EXPECT_FALSE(pick.holds(1));

    pick.reverse();
    // Reversing pick's tags gives 1, 3 and 4 even though the adjustment window holds 1.
    EXPECT_THAT(pick.batches(), ElementsAre(1, 3, 4));
    EXPECT_THAT(adjustments.batches(), ElementsAre(1));

    adjustments.untagAll();
    EXPECT_THAT(adjustments.batches(), IsEmpty());
    EXPECT_THAT(pick.batches(), ElementsAre(1, 3, 4));
}

TEST_F(BatchTagsTest, ShowTagsCyclesAndFilters) {
    EXPECT_TRUE(pick.toggle(2));
    struct Case {
        ShowTags shown;
        const char* text;
        bool showsTagged, showsUntagged;
    };
    const Case cases[] = {{ShowTags::All, "Show All", true, true},
                          {ShowTags::Tagged, "Showing Tagged", true, false},
                          {ShowTags::Untagged, "Showing UnTagged", false, true}};
    ShowTags shown = ShowTags::All;
    for (const Case& c : cases) {
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(showTagsText(shown), c.text);
        EXPECT_EQ(pick.shows(shown, 2), c.showsTagged);
        EXPECT_EQ(pick.shows(shown, 1), c.showsUntagged);
        // nextShowTags cycles All, Tagged, Untagged and back to All, which the check after the
        // loop confirms.
        shown = nextShowTags(shown);
    }
    EXPECT_EQ(shown, ShowTags::All);
}

TEST_F(BatchTagsTest, TwoUsersTaggingAllAtOnceOneGetsThem) {
    std::atomic<int> tagged = 0;
    runTwoSessions([&](int session, ScriptedUser& own) {
        // Each session signs in as a different user, so whichever Tag All runs second finds the
        // batches held by the other and is refused with one message.
        GLO.USERID = session == 1 ? "ADM" : "BOB";
        GLO.COMPANYID = "DEMO";
        own.answerMessage("At least one Pull Ticket Batch", 1);
        if (BatchTags(pickTicketBatchRules()).tagAll({1, 2}))
            ++tagged;
        else
            EXPECT_EQ(own.messages().size(), 1u);
    });
    EXPECT_EQ(tagged, 1);
    const std::vector<std::string> now = marks();
    // Both batches carry the same claimant and neither is free: one session claimed the whole
    // list, the other none of it.
    EXPECT_EQ(now[0], now[1]);
    EXPECT_NE(now[0], "-");
}

}  // namespace
}  // namespace krv::test
