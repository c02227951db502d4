#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "adjustment_road_fixture.h"
#include "platform/runtime/ui/keys.h"
#include "records/ticket_lines.h"
#include "tests/support/raw_sql.h"
#include "tests/support/zeroed_page.h"
#include "transactions/adjustments/browse_in_adjust.h"
#include "transactions/batches/posting_presence.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

class BrowseINAdjustTest : public AdjustmentRoad {
protected:
    void run(ScriptedUser& who) {
        ::BrowseINAdjust();
        who.expectDone();
        openStockFiles();   // the window closed the files it used
        EXPECT_EQ(openFiles({&UserLog}), 0);
    }
};

// Insert, OK and a second form given up; the proof listing; posting.
TEST_F(BrowseINAdjustTest, TheRoadOfOneAdjustmentFromItsFormToPosting) {
    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").click("?Insert");
    typeRemoval(who, "Burst pipe", "8").click("?OK");
    who.in("UpdateINAdjust").click("?Cancel");
    who.in("BrowseINAdjust").click("?Proof").click("?Post").close();
    run(who);

    // One header listed; the one of the form given up is gone.
    ASSERT_GE(who.history.size(), 2u);
    EXPECT_THAT(who.history[1], ElementsAre(HasSubstr("Burst pipe|")));
    EXPECT_THAT(who.history[1][0], HasSubstr("|Remove|PIPE|8.00"));

    // The removal valued oldest lots first: (4 x 5.00 + 4 x 6.00) / 8.
    ASSERT_EQ(previewer.calls().size(), 1u);
    const std::vector<std::string> page = previewedLines();
    EXPECT_THAT(page, Contains("Inventory Adjustment Proof Listing"));
    EXPECT_THAT(page, Contains(MatchesRegex("Burst pipe 12/14/2026 Remove PIPE MAIN A1 5000 +-8.0000 +5.5000 +-44.00")));
    EXPECT_THAT(page, Contains(MatchesRegex("Totals: +-8.0000 +-44.00")));
    const std::vector<std::string> rows = exportRows();
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_THAT(rows[4], HasSubstr("\tRemove\tPIPE\tMAIN\tA1\t5000\t-8.0000\t5.5000\t-44.00"));
    EXPECT_EQ(rows[5], "\t\t\t\t\t\tTotals:\t-8.0000\t\t-44.00");
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);

    // Posted: the list is empty after 99, stock and lots moved, nothing left unposted.
    EXPECT_EQ(GLO.POSTTYPE, PostingKind::posted);
    EXPECT_THAT(who.history.back(), ElementsAre());
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre());
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "12/0");
    EXPECT_THAT(lotsOf("PIPE"), ElementsAre("4 4 0 - 0", "10 4 0 - 0"));
}

TEST_F(BrowseINAdjustTest, PostingWhileAnotherUserPostsIsRefusedAndWritesNothing) {
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "8");
    NetUser.clear();
    NET.UserID = "BOB";
    NET.CompanyID = "DEMO";
    NET.CurrentCompany = "DEMO";
    NET.PostingProcess = "Inventory Pick Tickets";
    ASSERT_EQ(NetUser.add(), 0);
    addUser("BOB", "Robert", "Brown");
    PostingPresence bob;   // BOB's posting is running
    ASSERT_TRUE(bob.take("BOB", "DEMO"));

    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").click("?Post").answerMessage("Right now Robert B. is posting", 1);
    who.in("BrowseINAdjust").close();
    run(who);
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre("Burst pipe: Remove PIPE 8"));
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");
    EXPECT_THAT(lotsOf("PIPE"), ElementsAre("4 0 0 - 0", "10 0 0 - 0"));
}

TEST_F(BrowseINAdjustTest, ChangeSavesTheHeadersNewDescriptionAndDateFromTheForm) {
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "8");
    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").doubleClickRow("?List", 1);
    who.in("UpdateINAdjust").type("?TransDescription", "Leak").press(ui::key::tab)
        .type("?INTD:Quantity", "3").press(ui::key::tab).click("?OK");
    who.in("BrowseINAdjust").close();
    run(who);
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre("Leak: Remove PIPE 3"));
    EXPECT_THAT(who.history.back(), ElementsAre(HasSubstr("Leak|")));
}

// A header whose line cannot be read says so and opens no form, so no other ticket's line
// can be saved in its place.
TEST_F(BrowseINAdjustTest, ChangingAnAdjustmentWhoseLineIsGoneStopsAfterTheMessage) {
    const std::uint32_t other = storeAdjustment(7, "Other batch", "Add", "2");
    const std::uint32_t ticket = addTicket(adjustmentBatchID, "", 82000);
    INT.Description = "Header only";
    ASSERT_EQ(INTicket.put(), 0);
    INTD.TicketID = other;   // the buffer still holds the other ticket's line

    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").doubleClickRow("?List", 1).answerMessage("Getting INTkDet", 1);
    who.in("BrowseINAdjust").close();
    run(who);
    EXPECT_THAT(who.transcriptText(), ::testing::Not(HasSubstr("UpdateINAdjust")));
    EXPECT_THAT(unposted(7), ElementsAre("Other batch: Add PIPE 2"));
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre("Header only: no line"));
    (void)ticket;
}

// Another station removes the new adjustment's header while its form is open: the OK tells the
// person once that nothing was saved, and the form given up leaves nothing more to say.
TEST_F(BrowseINAdjustTest, ANewAdjustmentRemovedMeanwhileIsToldOnce) {
    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").click("?Insert");
    who.in("UpdateINAdjust").meanwhile([this] {
        atAnotherStation([] {
            std::vector<std::uint32_t> headers;
            INTicket.clear();
            INT.BatchID = adjustmentBatchID;
            ASSERT_EQ(INTicket.set(INTicketRecord::KeyBatchID), 0);
            while (INTicket.next() == 0 && INT.BatchID == adjustmentBatchID) headers.push_back(INT.TicketID);
            ASSERT_EQ(headers.size(), 1u) << "the new adjustment's header";
            INT.TicketID = headers[0];
            ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
            ASSERT_EQ(INTicket.remove(), 0);
        });
    });
    typeRemoval(who, "Burst pipe", "8").click("?OK").answerMessage("removed by another station", 1);
    who.in("BrowseINAdjust").close();
    run(who);
    ASSERT_EQ(who.messages().size(), 1u) << who.transcriptText();
    EXPECT_EQ(who.messages()[0].request.title, "Adjustment Deleted");
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre());
    EXPECT_EQ(INTkDet.records(), 0) << "nothing was saved";
}

TEST_F(BrowseINAdjustTest, DeletingASerialRemovalFreesItsLotAndLogsTheDelete) {
    GLO.LOGUSERACTIVITY = 2;
    addItem("METER", 40, 40);
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    const std::int32_t serial = addSerial("SN-1");
    addLot({"METER", 82000, "1", 40, "0", serial});
    const std::uint32_t ticket = addTicket(adjustmentBatchID, "", 82000);
    INT.Description = "Broken meter";
    ASSERT_EQ(INTicket.put(), 0);
    addHeldSerialRemoval(ticket, "METER", serial);

    ListHistoryUser who("?List");
    who.in("BrowseINAdjust").clickRow("?List", 1).click("?Delete").answerMessage("delete the highlighted adjustment", 2);
    who.in("BrowseINAdjust").click("?Delete").answerMessage("delete the highlighted adjustment", 1);
    who.in("BrowseINAdjust").close();
    run(who);
    GLO.LOGUSERACTIVITY = 0;
    EXPECT_THAT(unposted(adjustmentBatchID), ElementsAre());
    EXPECT_THAT(lotsOf("METER"), ElementsAre("1 0 0 - 0"));
    EXPECT_THAT(who.history.back(), ElementsAre());
    UserLog.clear();
    ASSERT_EQ(UserLog.set(), 0);
    ASSERT_EQ(UserLog.next(), 0);
    EXPECT_EQ(USL.Area.clipped(), "IN Adjustments");
    EXPECT_EQ(USL.Text.clipped(), "Deleted adjustment: Broken meter");
}

TEST_F(BrowseINAdjustTest, TwoUsersAddingAdjustmentsAtOnceEachKeepTheirOwn) {
    runTwoSessions([&](int session, ScriptedUser& own) {
        GLO.USERID = session == 1 ? "ADM" : "BOB";
        own.in("BrowseINAdjust").click("?Insert");
        typeRemoval(own, session == 1 ? "First user" : "Second user", session == 1 ? "2" : "3").click("?OK");
        own.in("UpdateINAdjust").click("?Cancel");
        own.in("BrowseINAdjust").close();
        ::BrowseINAdjust();
        own.expectDone();
    });
    openStockFiles();
    std::vector<std::string> listed = unposted(adjustmentBatchID);
    std::sort(listed.begin(), listed.end());
    EXPECT_THAT(listed, ElementsAre("First user: Remove PIPE 2", "Second user: Remove PIPE 3"));
}

// The adjustments' lines with a page zeroed, met by a host started after: the list says so once,
// naming the lines' file rather than the tickets' it joins them to, and the window closes
// instead of showing an empty list as if there were no adjustments.
TEST_F(BrowseINAdjustTest, AListWhoseLinesCannotBeReadIsToldOnceNamingThemAndCloses) {
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "2");
    storeAdjustment(adjustmentBatchID, "Found in yard", "Add", "1");
    zeroFirstPageOf(folder, "INTkDet");
    user.answerMessage("INTkDet", 1);
    ::BrowseINAdjust();
    user.expectDone();  // the window waited for nothing
    ASSERT_EQ(user.messages().size(), 1u) << user.transcriptText();
    EXPECT_THAT(user.messages()[0].request.text, Not(HasSubstr("INTicket")));
}

// The locations replaced by a view that lacks their columns, met by a host started after: the
// adjustment form, whose entries look locations up, says so once and does not open, rather than
// telling the file again at every entry the person leaves.
TEST_F(BrowseINAdjustTest, AFormWhoseLookedUpFileCannotBeOpenedSaysSoOnceAndDoesNotOpen) {
    closeSessionConnections();
    runSql(folder,
           "ALTER TABLE INLoc RENAME TO Kept; CREATE VIEW INLoc AS SELECT rowid AS rowid, _Revision, "
           "LocationID FROM Kept");
    user.in("BrowseINAdjust").click("?Insert").answerMessage("INLoc", 1).in("BrowseINAdjust").close();
    ::BrowseINAdjust();
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 1u) << user.transcriptText();
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("open UpdateINAdjust")));
    EXPECT_THAT(user.messages()[0].request.text, HasSubstr("(47)"));
}

}  // namespace
}  // namespace krv::test
