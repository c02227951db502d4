#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "transactions/browse_in_adjust_new.h"
#include "transactions/line_commitment.h"
#include "adjustment_road_fixture.h"

namespace krv::test {
namespace {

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

    ListHistoryUser again("?LIST");
    again.in("BrowseINAdjustNew").drag("?LIST", 1, "?BROWSE:1", 2).close();
    run(again);
    EXPECT_THAT(unposted(5), ElementsAre());
    EXPECT_THAT(unposted(7), ElementsAre("Monday count: Remove PIPE 2", "Tuesday count: Add PIPE 3",
                                         "Monday count: Remove PIPE 2"));   // by ticket number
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
}

}  // namespace
}  // namespace krv::test
