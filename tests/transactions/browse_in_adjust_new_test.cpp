#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "adjustment_road_fixture.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "tests/items/probing_user.h"
#include "transactions/adjustments/browse_in_adjust_new.h"
#include "transactions/lines/line_commitment.h"

namespace krv::test {
namespace {

constexpr int tagColumn = 1;

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Batches 5 ("Monday") and 7 ("Tuesday"), each with one adjustment.
class BrowseINAdjustNewTest : public AdjustmentRoad {
protected:
    BrowseINAdjustNewTest() {
        addBatch(5, "Monday");
        addBatch(7, "Tuesday");
        storeAdjustment(5, "Monday count", "Remove", "2");
        storeAdjustment(7, "Tuesday count", "Add", "3");
    }

    static void addBatch(std::uint16_t id, const char* description, const char* inUseBy = "") {
        INBatch.clear();
        INB.BatchID = id;
        INB.Description = description;
        INB.InUseBy = inUseBy;
        INB.SortID = id;
        ASSERT_EQ(INBatch.add(), 0);
    }

    static std::string stampOf(std::uint16_t id) {
        INBatch.clear();
        INB.BatchID = id;
        EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        return INB.InUseBy.clipped();
    }

    static void addSignedOn(const char* id) {
        NetUser.clear();
        NET.UserID = id;
        NET.CompanyID = "DEMO";
        NET.CurrentCompany = "DEMO";
        ASSERT_EQ(NetUser.add(), 0);
    }

    void run(ScriptedUser& who) {
        ::BrowseINAdjustNew();
        who.expectDone();
        openStockFiles();
        EXPECT_EQ(openFiles({&UserLog}), 0);
    }
};

TEST_F(BrowseINAdjustNewTest, TheAdjustmentListFollowsTheHighlightedBatch) {
    ListHistoryUser who("?LIST");
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2).close();
    run(who);
    ASSERT_GE(who.history.size(), 2u);
    EXPECT_THAT(who.history.front(), ElementsAre(HasSubstr("Monday count|")));
    EXPECT_THAT(who.history.back(), ElementsAre(HasSubstr("Tuesday count|")));
}

// A drop on another batch moves the adjustment there; with Ctrl it copies it, line and all;
// a drop on its own batch does nothing.
TEST_F(BrowseINAdjustNewTest, DropMovesCtrlDropCopiesAndADropOnItsOwnBatchDoesNothing) {
    ListHistoryUser who("?LIST");
    who.in("BrowseINAdjustNew").drag("?LIST", 1, "?BROWSE:1", 1).drag("?LIST", 1, "?BROWSE:1", 2, ui::key::ctrl).close();
    run(who);
    EXPECT_THAT(unposted(5), ElementsAre("Monday count: Remove PIPE 2"));
    EXPECT_THAT(unposted(7), ElementsAre("Tuesday count: Add PIPE 3", "Monday count: Remove PIPE 2"));

    EXPECT_THAT(who.transcript(), testing::Contains("cursor ~drop.cur"));

    ListHistoryUser again("?LIST");
    again.in("BrowseINAdjustNew").drag("?LIST", 1, "?BROWSE:1", 2).close();
    run(again);
    EXPECT_THAT(unposted(5), ElementsAre());
    EXPECT_THAT(unposted(7), ElementsAre("Monday count: Remove PIPE 2", "Tuesday count: Add PIPE 3",
                                         "Monday count: Remove PIPE 2"));   // by ticket number
}

// Another user posts the adjustment while it is listed: dropping it on another batch is
// refused and it stays in its batch, posted.
TEST_F(BrowseINAdjustNewTest, AnAdjustmentPostedSinceItWasListedIsNotMoved) {
    INTicket.clear();
    INT.BatchID = 5;
    ASSERT_EQ(INTicket.set(INTicketRecord::KeyBatchID), 0);
    ASSERT_EQ(INTicket.next(), 0);
    const std::uint32_t monday = INT.TicketID;
    bool posted = false;
    ProbingUser who;
    who.probe([&](ui::Window&) {
        if (std::exchange(posted, true)) return;
        INTicketRecord other{};
        File tickets(&INTicketRecord::declaration, &other);  // another station's buffer
        ASSERT_EQ(tickets.open(), 0);
        tickets.clear();
        other.TicketID = monday;
        ASSERT_EQ(tickets.get(INTicketRecord::KeyTicketID), 0);
        other.Posted = 1;
        EXPECT_EQ(tickets.put(), 0);
        EXPECT_EQ(tickets.close(), 0);
    });
    who.in("BrowseINAdjustNew")
        .drag("?LIST", 1, "?BROWSE:1", 2)
        .answerMessage("This ticket has been posted by another user since it was opened.", 1)
        .close();
    run(who);
    EXPECT_EQ(who.messages().front().request.title, "Already Posted");
    INTicket.clear();
    INT.TicketID = monday;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_EQ(INT.BatchID, 5);
}

// Emptying a batch removes its unposted tickets whole, a pick ticket with its commitment,
// and keeps posted ones; "Batch" also deletes the batch.
TEST_F(BrowseINAdjustNewTest, EmptyingABatchRemovesUnpostedTicketsWholeAndKeepsPostedOnes) {
    addStock("PIPE", "TRUCK", "BED", "10");
    const std::uint32_t pick = addTicket(5, "T", 82000);
    primeLine(pick, "Job", "PIPE", "4");
    INTD.LocationFrom = "TRUCK";
    INTD.BinFrom = "BED";
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "TRUCK", "BED"), "10/4");
    storeAdjustment(5, "Posted before", "Remove", "1");
    INT.Posted = 1;
    ASSERT_EQ(INTicket.put(), 0);

    ListHistoryUser who("?LIST");
    who.in("BrowseINAdjustNew").click("?DELETE:2").answerMessage("delete just the adjustments", 3);
    who.in("BrowseINAdjustNew").click("?DELETE:2").answerMessage("delete just the adjustments", 1);
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2).click("?DELETE:2").answerMessage("delete just", 2);
    who.in("BrowseINAdjustNew").close();
    run(who);
    EXPECT_THAT(unposted(5), ElementsAre());
    EXPECT_EQ(stockAt("PIPE", "TRUCK", "BED"), "10/0");
    INTkDet.clear();
    INTD.TicketID = pick;
    EXPECT_NE(INTkDet.get(INTkDetRecord::KeyTicketID), 0);
    INT.TicketID = pick;
    EXPECT_NE(INTicket.get(INTicketRecord::KeyTicketID), 0);
    INTicket.clear();
    INT.BatchID = 5;
    ASSERT_EQ(INTicket.set(INTicketRecord::KeyBatchID), 0);
    ASSERT_EQ(INTicket.next(), 0);
    EXPECT_EQ(INT.Description.clipped(), "Posted before");
    INB.BatchID = 5;
    EXPECT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0) << "Adjustments keeps the batch";
    INB.BatchID = 7;
    EXPECT_NE(INBatch.get(INBatchRecord::KeyBatchID), 0) << "Batch deletes it";
    EXPECT_THAT(unposted(7), ElementsAre());
}

// Emptying a batch a signed-on user holds asks first: Cancel leaves it whole, Proceed frees
// it; a free batch is emptied and stays free (the user who empties it does not claim it).
TEST_F(BrowseINAdjustNewTest, EmptyingAHeldBatchAsksAndProceedFreesItWhileAFreeOneStaysFree) {
    addSignedOn("BOB");
    INB.BatchID = 5;
    ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
    INB.InUseBy = "BOB";
    ASSERT_EQ(INBatch.put(), 0);

    ListHistoryUser cancels("?LIST");
    cancels.in("BrowseINAdjustNew").click("?DELETE:2").answerMessage("by user BOB", 1).close();
    run(cancels);
    EXPECT_THAT(unposted(5), ElementsAre("Monday count: Remove PIPE 2"));
    EXPECT_EQ(stampOf(5), "BOB");

    ListHistoryUser who("?LIST");
    who.in("BrowseINAdjustNew").click("?DELETE:2").answerMessage("by user BOB", 2)
        .answerMessage("delete just the adjustments", 1);
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2, 2).click("?DELETE:2").answerMessage("delete just", 1);
    who.in("BrowseINAdjustNew").close();
    run(who);
    EXPECT_THAT(unposted(5), ElementsAre());
    EXPECT_EQ(stampOf(5), "");
    EXPECT_THAT(unposted(7), ElementsAre());
    EXPECT_EQ(stampOf(7), "");
    EXPECT_EQ(cancels.messages().size(), 1u);   // Cancel asked nothing more
}

// Each adjustment added shows in the batch's list behind the form that opens for the next one.
TEST_F(BrowseINAdjustNewTest, EachAdjustmentAddedShowsBehindTheFormForTheNext) {
    std::vector<std::string> behind;
    const auto readBehind = [&] {
        for (ui::Window* window : ui::Desktop::current().windows()) {
            const int list = window->number("?LIST");
            for (std::size_t row = 1; list != 0 && row <= window->list(list).rowCount(); ++row)
                behind.push_back(window->list(list).cell(row, 1).text);
        }
    };
    ScriptedUser who;
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 1).click("?INSERT");
    typeRemoval(who, "Found short", "1").click("?OK");
    who.in("UpdateINAdjust").meanwhile(readBehind).click("?Cancel");
    who.in("BrowseINAdjustNew").close();
    run(who);
    EXPECT_THAT(behind, ElementsAre(HasSubstr("Monday count"), HasSubstr("Found short")));
}

TEST_F(BrowseINAdjustNewTest, ChangeAndDeleteWorkOnTheHighlightedBatchsAdjustment) {
    ListHistoryUser who("?LIST");
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2).doubleClickRow("?LIST", 1);
    who.in("UpdateINAdjust").type("?TransDescription", "Recounted").press(ui::key::tab).click("?OK");
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 1).clickRow("?LIST", 1).click("?DELETE")
        .answerMessage("delete the highlighted adjustment", 1);
    who.in("BrowseINAdjustNew").close();
    run(who);
    EXPECT_THAT(unposted(7), ElementsAre("Recounted: Add PIPE 3"));
    EXPECT_THAT(unposted(5), ElementsAre());
    // Worked in while the window was open: the stamps stay once it closed.
    EXPECT_EQ(stampOf(7), "ADM");
    EXPECT_EQ(stampOf(5), "ADM");
}

// Tagging batch 5 as the user finds it: who holds it and what the user answers.
TEST_F(BrowseINAdjustNewTest, TaggingClaimsTheBatchAskingOnlyWhenASignedOnUserHoldsIt) {
    struct Case {
        const char* holder;
        bool signedOn;
        int answer;            // to "Batch In Use": 0 not asked, 1 Cancel, 2 Proceed
        const char* tagShown;  // the batch list's first row afterwards
        const char* stamp;     // once the window closed, which keeps what the user took
    };
    const Case cases[] = {
        {"", false, 0, "*|5||Monday", "ADM"},     // free
        {"ADM", false, 0, "*|5||Monday", "ADM"},  // the user's own
        {"CAL", false, 0, "*|5||Monday", "ADM"},  // its holder is not signed on in the company
        {"BOB", true, 1, "|5||Monday", "BOB"},    // Cancel leaves it to the holder
        {"BOB", true, 2, "*|5||Monday", "ADM"},   // Proceed takes it over
    };
    addSignedOn("BOB");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.holder) + " answer " + std::to_string(c.answer));
        INB.BatchID = 5;
        ASSERT_EQ(INBatch.get(INBatchRecord::KeyBatchID), 0);
        INB.InUseBy = c.holder;
        ASSERT_EQ(INBatch.put(), 0);
        ListHistoryUser who("?BROWSE:1");
        who.in("BrowseINAdjustNew").click("?DASTAG");
        if (c.answer) who.answerMessage("This adjustment batch is flagged as being in use |by user BOB.", c.answer);
        who.in("BrowseINAdjustNew").close();
        run(who);
        EXPECT_EQ(who.history.back().front(), c.tagShown);
        EXPECT_EQ(stampOf(5), c.stamp);
        if (c.answer) {
            EXPECT_EQ(who.messages().back().request.icon, ui::MessageIcon::Question);
        }
    }
}

TEST_F(BrowseINAdjustNewTest, TagAllRefusedChangesNothingUntagAllClearsForeignMarksReverseTwiceRestores) {
    addBatch(9, "Wednesday", "BOB");
    ListHistoryUser who("?BROWSE:1");
    who.in("BrowseINAdjustNew").click("?DASTAGALL").answerMessage("At least one Adjustment Batch is currently in use", 1);
    who.in("BrowseINAdjustNew").click("?DASTAG").click("?DASREVTAG").click("?DASREVTAG").close();
    run(who);
    ASSERT_GE(who.history.size(), 3u);
    EXPECT_THAT(who.history[0], ElementsAre("|5||Monday", "|7||Tuesday", "|9||Wednesday"));
    EXPECT_THAT(who.history[1], ElementsAre("*|5||Monday", "|7||Tuesday", "|9||Wednesday"));
    EXPECT_THAT(who.history[2], ElementsAre("|5||Monday", "*|7||Tuesday", "*|9||Wednesday"));
    EXPECT_THAT(who.history.back(), ElementsAre("*|5||Monday", "|7||Tuesday", "|9||Wednesday"));
    EXPECT_EQ(stampOf(5), "ADM") << "tagged, and kept when the window closed";
    EXPECT_EQ(stampOf(7), "") << "the refused Tag All stamped nothing; reversing stamps nothing";
    EXPECT_EQ(stampOf(9), "BOB");

    // Batch 9 tagged while BOB holds it: Untag All clears BOB's mark too.
    ListHistoryUser next("?BROWSE:1");
    next.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 3).press(ui::key::space).click("?DASUNTAGALL").close();
    run(next);
    EXPECT_THAT(next.history.back(), ElementsAre("|5||Monday", "|7||Tuesday", "|9||Wednesday"));
    EXPECT_EQ(stampOf(9), "");
}

// The proof listing and posting take the adjustments outside batches with those of the tagged
// batches; a drop leaves no batch tagged.
TEST_F(BrowseINAdjustNewTest, ProofAndPostTakeTheTaggedBatchesAndADropUntagsAll) {
    storeAdjustment(adjustmentBatchID, "Outside", "Remove", "1");
    ListHistoryUser who("?BROWSE:1");
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2, tagColumn).click("?PROOF").click("?POST").close();
    run(who);
    const std::vector<std::string> rows = exportRows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_THAT(rows[4], HasSubstr("Outside\t"));
    EXPECT_THAT(rows[5], HasSubstr("Tuesday count\t"));
    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre());
    EXPECT_THAT(unposted(7), ElementsAre());
    EXPECT_THAT(unposted(5), ElementsAre("Monday count: Remove PIPE 2"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "22/0");   // 20 - 1 + 3

    ListHistoryUser dropper("?BROWSE:1");
    dropper.in("BrowseINAdjustNew").click("?DASTAG").drag("?LIST", 1, "?BROWSE:1", 2).close();
    run(dropper);
    EXPECT_THAT(dropper.history.back(), ElementsAre("|5||Monday", "|7||Tuesday"));
    EXPECT_EQ(stampOf(5), "");
}

// Another window of the session tags batch 5 while this one tags batch 7: this window's
// proof lists its own tag only.
TEST_F(BrowseINAdjustNewTest, TheProofListsTheBatchesThisWindowTagged) {
    bool otherTagged = false;
    ProbingUser who;
    who.probe([&](ui::Window&) {
        if (!std::exchange(otherTagged, true)) GLO.TAGQUE.add(TagQueueRow{5});
    });
    who.in("BrowseINAdjustNew").clickRow("?BROWSE:1", 2, tagColumn).click("?PROOF").close();
    run(who);
    const std::vector<std::string> rows = exportRows();
    EXPECT_THAT(rows, testing::Contains(HasSubstr("Tuesday count\t")));
    EXPECT_THAT(rows, testing::Not(testing::Contains(HasSubstr("Monday count\t"))));
}

// Tab walks the window's controls round in their order: the batch buttons, then Close and
// Help, then the two tag buttons beside them.
TEST_F(BrowseINAdjustNewTest, TabWalksTheControlsInTheirOrder) {
    std::vector<std::string> walked;
    ProbingUser who;
    who.probe([&](ui::Window& window) {
        const std::string now = window.focus() ? window.control(window.focus()).useName : "";
        if (walked.empty() || walked.back() != now) walked.push_back(now);
    });
    who.in("BrowseINAdjustNew").focusOn("?LIST");
    for (int n = 0; n < 19; ++n) who.press(ui::key::tab);
    who.close();
    run(who);
    EXPECT_THAT(walked,
                ElementsAre("?LIST", "?SENDTO", "?PHYSICALCOUNT", "?INSERT", "?CHANGE", "?DELETE", "?PROOF", "?POST",
                            "?BROWSE:1", "?INSERT:2", "?CHANGE:2", "?DELETE:2", "?DASTAG", "?DASTAGALL", "?DASUNTAGALL",
                            "?CLOSE", "?HELP", "?DASREVTAG", "?DASSHOWTAG", "?LIST"));
}

TEST_F(BrowseINAdjustNewTest, TheShowModeListsTaggedThenUntaggedThenAllBatches) {
    ListHistoryUser who("?BROWSE:1");
    who.in("BrowseINAdjustNew").click("?DASSHOWTAG").click("?DASSHOWTAG").click("?DASTAG").click("?DASSHOWTAG")
        .click("?DASSHOWTAG").close();
    run(who);
    EXPECT_THAT(who.history, ElementsAre(ElementsAre("|5||Monday", "|7||Tuesday"),   // Show All
                                         ElementsAre(),                            // Showing Tagged: none yet
                                         ElementsAre("|5||Monday", "|7||Tuesday"),   // Showing UnTagged
                                         ElementsAre("|7||Tuesday"),                // 5 tagged leaves them
                                         ElementsAre("*|5||Monday", "|7||Tuesday"),  // Show All
                                         ElementsAre("*|5||Monday")));              // Showing Tagged
}

// The show mode chooses row by row however many batches are tagged: with 1,201 of 1,202
// tagged, "Showing Tagged" leaves out the one untagged batch from the first row to the last,
// and "Showing UnTagged" lists that batch alone.
TEST_F(BrowseINAdjustNewTest, TheShowModeHoldsOverThousandsOfTaggedBatches) {
    ASSERT_EQ(beginTransaction(1, {&INBatch}), 0);
    for (std::uint16_t id = 10; id <= 1209; ++id) addBatch(id, "Crew");
    ASSERT_EQ(commitTransaction(), 0);

    ListHistoryUser who("?BROWSE:1");
    // Batch 5 tagged, then the tags reversed: every batch but 5 tagged.
    who.in("BrowseINAdjustNew").click("?DASTAG").click("?DASREVTAG").click("?DASSHOWTAG");
    who.focusOn("?BROWSE:1").press(ui::key::end).click("?DASSHOWTAG").click("?DASSHOWTAG").close();
    run(who);
    const std::vector<std::vector<std::string>>& shown = who.history;
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_THAT(shown[2], testing::IsSupersetOf({"|5||Monday", "*|7||Tuesday", "*|10||Crew"}));  // reversed
    EXPECT_EQ(shown[3].front(), "*|7||Tuesday");  // Showing Tagged, its first rows
    EXPECT_THAT(shown[3], testing::Each(testing::StartsWith("*|")));
    EXPECT_EQ(shown[4].back(), "*|1209||Crew");  // and its last
    EXPECT_THAT(shown[4], testing::Each(testing::StartsWith("*|")));
    EXPECT_THAT(shown[5], ElementsAre("|5||Monday"));  // Showing UnTagged
    EXPECT_EQ(shown[6], shown[2]);                     // Show All
}

}  // namespace
}  // namespace krv::test
