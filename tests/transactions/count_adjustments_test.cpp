/*
 * Tests how createCountAdjustments turns count rows, each holding the listed on hand and a typed
 * count, into adjustment tickets. Each item place whose count differs gets its own ticket, titled
 * from the item's description, with a Remove or Add line valued at the row's unit cost. Rows that
 * succeed are reset, while a deleted item, a serial-tracked removal, a refused line write, a
 * second session's count or stock moved since listing leaves its row and reports a problem. The
 * fixture builds items, rows and matching stock, then reads every ticket back as one line of text
 * to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/file_managers.h"
#include "records/ticket_lines.h"
#include "tests/support/raw_sql.h"
#include "transactions/counts/count_adjustments.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

class CountAdjustments : public TransactionsTest {
protected:
    // UserLog is opened so the first test can count the activity records written while logging is
    // on.
    CountAdjustments() { EXPECT_EQ(openFiles({&UserLog}), 0); }

    // The description becomes the ticket title after "Physical Count - ", and the account is
    // copied onto each of the item's lines.
    static void addCountedItem(const char* id, const char* description, const char* account = "1200") {
        addItem(id);
        INM.Description = description;
        INM.GLAccount = account;
        ASSERT_EQ(INMaster.put(), 0);
    }
    // The row sits at MAIN/A1 and enterCount records the typed count, so counted("BOLT", "10",
    // "7") yields an adjustment of -3, which becomes a Remove 3 line.
    static CountRow counted(const char* item, const char* onHand, const char* count, const char* unitCost = "0") {
        CountRow row;
        row.itemId = item;
        row.location = "MAIN";
        row.bin = "A1";
        row.quantity = Decimal::fromText(onHand);
        row.unitCost = Decimal::fromText(unitCost);
        enterCount(row, Decimal::fromText(count));
        return row;
    }
    // The stock rows the count rows were listed from: each row's place holds its on hand.
    static void stockAsListed(const std::vector<CountRow>& rows) {
        // Stock must equal each row's listed quantity, or the creation reports the place as
        // changed by another user, as the last test shows.
        for (const CountRow& row : rows)
            addStock(row.itemId.c_str(), row.location.c_str(), row.bin.c_str(), row.quantity.toString().c_str());
    }
    // Each ticket with its lines as "batch user description | type qty from to cost value account".
    static std::vector<std::string> tickets() {
        std::vector<std::string> shown;
        INTicket.clear();
        if (INTicket.set(INTicketRecord::KeyTicketID) != 0) return shown;
        while (INTicket.next() == 0) {
            std::string text = std::to_string(INT.BatchID.get()) + " " + INT.UserID.clipped() + " " +
                               INT.Description.clipped();
            INTkDet.clear();
            INTD.TicketID = INT.TicketID;
            // Lines are read from this ticket's first key onward and only while the ticket ID
            // still matches, so each text holds its own lines only.
            if (INTkDet.set(INTkDetRecord::KeyTicketID) == 0)
                while (INTkDet.next() == 0 && INTD.TicketID == INT.TicketID)
                    text += " | " + INTD.Type.clipped() + " " + Decimal(INTD.Quantity).toString() + " " +
                            INTD.LocationFrom.clipped() + "/" + INTD.BinFrom.clipped() + ">" + INTD.LocationTo.clipped() +
                            "/" + INTD.BinTo.clipped() + " " + Decimal::fromDouble(INTD.UnitCost).toString() + " " +
                            Decimal(INTD.NetSalesPrice).toString() + " " + INTD.Account.clipped() + " " +
                            INTD.ValueType.clipped();
            shown.push_back(text);
        }
        return shown;
    }
};

TEST_F(CountAdjustments, RemovalAndAdditionEachGetTheirOwnTicketAndTheRowsAreReset) {
    GLO.LOGUSERACTIVITY = 2;
    addCountedItem("PIPE", "Copper pipe");
    addCountedItem("BOLT", "Bolt", "1300");
    // GLUE is counted at its on hand, so it needs no ticket and no item record, yet it still
    // counts toward progress.
    std::vector<CountRow> rows = {counted("BOLT", "10", "7"), counted("GLUE", "4", "4"), counted("PIPE", "10", "12", "2.5")};
    stockAsListed(rows);
    std::vector<std::size_t> progress;
    const CountCreation made = createCountAdjustments(rows, [&](std::size_t done) { progress.push_back(done); });
    EXPECT_EQ(made.code, 0);
    EXPECT_EQ(made.created, 2);
    EXPECT_TRUE(made.problems.empty());
    // Progress is reported once for each row, including the unchanged one, giving 1, 2, 3 for
    // three rows.
    EXPECT_EQ(progress, (std::vector<std::size_t>{1, 2, 3}));
    // The addition is valued at 2 × 2.5 = 5, while the removal carries a cost and value of 0.
    EXPECT_EQ(tickets(), (std::vector<std::string>{
                             "65534 ADM Physical Count - Bolt | Remove 3 MAIN/A1>/ 0 0 1300 GL Account",
                             "65534 ADM Physical Count - Copper pipe | Add 2 />MAIN/A1 2.5 5 1200 GL Account"}));
    // After its ticket is made, a row's adjustment and new quantity both read 0, so the two
    // concatenate to "00".
    EXPECT_EQ(rows[0].adjustment.toString() + rows[0].newQuantity.toString(), "00");
    EXPECT_EQ(rows[1].newQuantity.toString(), "4");   // not counted differently: left alone
    // There are two log records, as many as the tickets created.
    EXPECT_EQ(UserLog.records(), 2);
    GLO.LOGUSERACTIVITY = 0;
}

TEST_F(CountAdjustments, ALongDescriptionIsCutToTheHeader) {
    addCountedItem("PIPE", std::string(60, 'x').c_str());
    std::vector<CountRow> rows = {counted("PIPE", "1", "0")};
    stockAsListed(rows);
    ASSERT_EQ(createCountAdjustments(rows, {}).created, 1);
    // The 17-character prefix plus 33 of the 60 characters gives a 50-character header
    // description.
    EXPECT_EQ(INT.Description.str(), "Physical Count - " + std::string(33, 'x'));
}

TEST_F(CountAdjustments, ADeletedItemIsSkippedWithAMessageNotGivenAnotherItemsAccount) {
    addCountedItem("BOLT", "Bolt", "1300");
    std::vector<CountRow> rows = {counted("BOLT", "10", "7"), counted("GONE", "5", "1")};
    stockAsListed(rows);
    INMaster.clear();
    INM.ItemID = "GONE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    // The row still names GONE, so the creation must find the item missing rather than reuse the
    // BOLT record it loaded last.
    ASSERT_EQ(INMaster.remove(), 0);  // deleted since the rows were listed
    const CountCreation made = createCountAdjustments(rows, {});
    EXPECT_EQ(made.created, 1);
    ASSERT_EQ(made.problems.size(), 1u);
    EXPECT_NE(made.problems[0].find("GONE no longer exists"), std::string::npos) << made.problems[0];
    EXPECT_EQ(tickets().size(), 1u);
    // 1 − 5 = −4 is left on the row because no ticket was made for it.
    EXPECT_EQ(rows[1].adjustment.toString(), "-4");   // kept for the user to see
}

// Which pieces of a serial-tracked item left only their serial numbers tell: the count makes
// no removal without them and says how to enter them; a piece that came in is added.
TEST_F(CountAdjustments, ACountOfFewerSerialTrackedPiecesMakesNoRemovalWithoutTheirNumbers) {
    addCountedItem("HTR", "Water heater");
    // Serialized is set after addCountedItem has already saved the item, so the record is saved
    // again.
    INM.Serialized = 1;
    ASSERT_EQ(INMaster.put(), 0);
    std::vector<CountRow> rows = {counted("HTR", "3", "2")};
    stockAsListed(rows);
    const CountCreation made = createCountAdjustments(rows, {});
    EXPECT_EQ(made.created, 0);
    ASSERT_EQ(made.problems.size(), 1u);
    EXPECT_NE(made.problems[0].find("adjustment removal with its serial number"), std::string::npos);
    EXPECT_TRUE(tickets().empty());
    EXPECT_EQ(rows[0].adjustment.toString(), "-1");  // kept for the user to see
}

TEST_F(CountAdjustments, ALineThatCannotBeWrittenTakesItsTicketBackAndKeepsItsRow) {
    addCountedItem("BOLT", "Bolt");
    addCountedItem("PIPE", "Pipe");
    // The trigger refuses only inserts of PIPE lines, so BOLT's ticket is written and PIPE's write
    // fails.
    runSql(folder, "CREATE TRIGGER refuse BEFORE INSERT ON INTkDet WHEN trim(NEW.ItemID) = 'PIPE' "
                   "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::vector<CountRow> rows = {counted("BOLT", "10", "7"), counted("PIPE", "1", "3", "1")};
    stockAsListed(rows);
    const CountCreation made = createCountAdjustments(rows, {});
    EXPECT_EQ(made.created, 1);
    ASSERT_EQ(made.problems.size(), 1u);
    EXPECT_NE(made.problems[0].find(" Inserting INTkDet (PIPE at MAIN A1)"), std::string::npos) << made.problems[0];
    EXPECT_EQ(tickets(), (std::vector<std::string>{"65534 ADM Physical Count - Bolt | Remove 3 MAIN/A1>/ 0 0 1200 GL Account"}));
    // BOLT's row is reset, while PIPE keeps its 3 − 1 = 2 so the user can try again.
    EXPECT_EQ(rows[0].adjustment.toString(), "0");
    EXPECT_EQ(rows[1].adjustment.toString(), "2");
}

TEST_F(CountAdjustments, TwoSessionsCountingOnePlaceAdjustItOnce) {
    addCountedItem("PIPE", "Copper pipe");
    addStock("PIPE", "MAIN", "A1", "10");
    std::vector<CountCreation> made(2);
    // Both sessions count the same place, 7 and 8 against 10, and only one of them may leave an
    // unposted adjustment there.
    runTwoSessions([&](int number, ScriptedUser&) {
        std::vector<CountRow> rows = {counted("PIPE", "10", number == 1 ? "7" : "8")};
        made[number - 1] = createCountAdjustments(rows, {});
    });
    EXPECT_EQ(made[0].code + made[1].code, 0);
    EXPECT_EQ(made[0].created + made[1].created, 1);
    const CountCreation& refused = made[0].created == 0 ? made[0] : made[1];
    ASSERT_EQ(refused.problems.size(), 1u);
    EXPECT_NE(refused.problems[0].find("already has an unposted adjustment"), std::string::npos);
    EXPECT_EQ(tickets().size(), 1u);
}

// Another user's posting moved the stock since the rows were listed: the count is not turned
// into an adjustment from the old figure; its row shows the stock now with the count typed, and
// the next OK adjusts to the count from there.
TEST_F(CountAdjustments, APlaceWhoseStockMovedMeanwhileKeepsItsCountAndAdjustsFromTheStockNow) {
    addCountedItem("BOLT", "Bolt");
    std::vector<CountRow> rows = {counted("BOLT", "10", "7")};
    // Stock is added as 8 while the row was listed at 10, as if a posting had moved it in between.
    addStock("BOLT", "MAIN", "A1", "8");
    CountCreation made = createCountAdjustments(rows, {});
    EXPECT_EQ(made.created, 0);
    ASSERT_EQ(made.problems.size(), 1u);
    EXPECT_NE(made.problems[0].find("changed by another user since the count was listed: it is now 8, not 10"),
              std::string::npos)
        << made.problems[0];
    EXPECT_TRUE(tickets().empty());
    // The row now takes the stock figure 8 and keeps the typed count 7, so its adjustment becomes
    // 7 − 8 = −1.
    EXPECT_EQ(rows[0].quantity.toString() + " " + rows[0].newQuantity.toString() + " " + rows[0].adjustment.toString(),
              "8 7 -1");
    // The second call starts from the updated row, whose quantity now matches the stock, so it
    // removes 1.
    made = createCountAdjustments(rows, {});
    EXPECT_EQ(made.created, 1);
    EXPECT_EQ(tickets(),
              (std::vector<std::string>{"65534 ADM Physical Count - Bolt | Remove 1 MAIN/A1>/ 0 0 1200 GL Account"}));
}

}  // namespace
}  // namespace krv::test
