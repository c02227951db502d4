#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "adjustment_road_fixture.h"
#include "records/ticket_lines.h"
#include "tests/support/raw_sql.h"
#include "transactions/adjustments/print_in_adjust_proof.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using ::testing::Not;

class PrintINAdjustProofTest : public AdjustmentRoad {
protected:
    // The export rows after the heading, once the listing has been previewed.
    std::vector<std::string> listed() {
        for (File* file : {&INTicket, &INTkDet, &INPurch, &Systems}) EXPECT_EQ(file->close(), 0);   // it opens its own
        ::PrintINAdjustProof();
        user.expectDone();
        openStockFiles();
        std::vector<std::string> rows = exportRows();
        EXPECT_GE(rows.size(), 4u);
        rows.erase(rows.begin(), rows.begin() + 4);
        return rows;
    }
};

// Removals are valued from the open lots in the costing method's order; the fixture's lots
// are 4 at 5.00 (oldest) and 10 at 6.00.
TEST_F(PrintINAdjustProofTest, RemovalsAreValuedFromTheOpenLotsByTheCostingMethod) {
    struct Case {
        char method;
        const char* quantity;
        const char* usedOfOldest;
        const char* valued;   // quantity, unit value, total value as exported
    };
    const Case cases[] = {
        {'F', "8", "0", "-8.0000\t5.5000\t-44.00"},     // oldest first
        {'S', "8", "0", "-8.0000\t6.0000\t-48.00"},     // every other method newest first
        {'L', "12", "0", "-12.0000\t5.8333\t-70.00"},   // (10 x 6.00 + 2 x 5.00) / 12
        {'F', "20", "0", "-20.0000\t4.0000\t-80.00"},   // quantity beyond the lots costs nothing
        {'F', "8", "4", "-8.0000\t6.0000\t-48.00"},     // a used-up lot is skipped
        {'F', "0", "0", "0.0000\t0.0000\t0.00"},        // no quantity, no cost
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.method) + " " + c.quantity + " used " + c.usedOfOldest);
        setCostingMethod(c.method);
        INPurch.clear();
        INPU.ItemID = "PIPE";
        ASSERT_EQ(INPurch.set(INPurchRecord::KeyItemDate), 0);
        ASSERT_EQ(INPurch.next(), 0);
        INPU.QuantityUsed = Decimal::fromText(c.usedOfOldest);
        ASSERT_EQ(INPurch.put(), 0);
        const std::uint32_t ticket = storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", c.quantity);
        EXPECT_THAT(listed(), ElementsAre(std::string("Burst pipe\t07/01/2025\tRemove\tPIPE\tMAIN\tA1\t5000\t") + c.valued,
                                          HasSubstr("Totals:")));
        EXPECT_THAT(lotsOf("PIPE"), ElementsAre(std::string("4 ") + c.usedOfOldest + " 0 - 0", "10 0 0 - 0"))
            << "the listing writes nothing";
        INTD.TicketID = ticket;
        ASSERT_EQ(INTkDet.get(INTkDetRecord::KeyTicketID), 0);
        ASSERT_EQ(INTkDet.remove(), 0);
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        ASSERT_EQ(INTicket.remove(), 0);
    }
}

// A serial number's removal is valued from the lot it holds, as posting takes it, whatever
// the costing method's order would reach first.
TEST_F(PrintINAdjustProofTest, ASerialRemovalIsValuedFromTheLotItHolds) {
    setCostingMethod('F');
    const std::int32_t first = addSerial("WH-1");
    const std::int32_t second = addSerial("WH-2");
    addLot({"HTR", 79100, "1", 100.0, "0", first});
    addLot({"HTR", 79200, "1", 200.0, "0", second});
    const auto removeSerial = [](const char* description, std::int32_t serial) {
        const std::uint32_t ticket = addTicket(adjustmentBatchID, "", 82000);
        INT.Description = description;
        ASSERT_EQ(INTicket.put(), 0);
        addHeldSerialRemoval(ticket, "HTR", serial);
        INTD.Account = "5000";
        ASSERT_EQ(INTkDet.put(), 0);
    };
    removeSerial("Newer heater out", second);
    EXPECT_THAT(listed(), ElementsAre(HasSubstr("\tRemove\tHTR\tMAIN\tA1\t5000\t-1.0000\t200.0000\t-200.00"),
                                      HasSubstr("Totals:")));
    removeSerial("Older heater out", first);
    EXPECT_THAT(listed(),
                ElementsAre(HasSubstr("\t-1.0000\t200.0000\t-200.00"), HasSubstr("\t-1.0000\t100.0000\t-100.00"),
                            "\t\t\t\t\t\tTotals:\t-2.0000\t\t-300.00"));
}

TEST_F(PrintINAdjustProofTest, ListsOnlyUnpostedAdjustmentsOutsideBatchesWithTotals) {
    storeAdjustment(adjustmentBatchID, "Found stock", "Add", "3", "MAIN", "A2");
    INTD.UnitCost = 2.5;
    INTD.NetSalesPrice = Decimal::fromText("7.5");
    ASSERT_EQ(INTkDet.put(), 0);
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "8");
    storeAdjustment(adjustmentBatchID, "Posted long ago", "Remove", "1");
    INT.Posted = 1;
    ASSERT_EQ(INTicket.put(), 0);
    storeAdjustment(7, "In a batch", "Remove", "1");
    const std::uint32_t lineless = addTicket(adjustmentBatchID, "", 82000);
    (void)lineless;
    GLO.TAGQUE.add(TagQueueRow{7});  // tagged in a batch window of the session

    EXPECT_THAT(listed(), ElementsAre("Found stock\t07/01/2025\tAdd\tPIPE\tMAIN\tA2\t5000\t3.0000\t2.5000\t7.50",
                                      HasSubstr("\tRemove\tPIPE\tMAIN\tA1\t5000\t-8.0000\t5.5000\t-44.00"),
                                      "\t\t\t\t\t\tTotals:\t-5.0000\t\t-36.50"));
    const std::vector<std::string> page = previewedLines();
    EXPECT_THAT(page, Contains(HasSubstr("Found stock 07/01/2025 Add PIPE MAIN A2 5000")));
    EXPECT_THAT(page, Contains(MatchesRegex("Totals: +-5.0000 +-36.50")));
    EXPECT_THAT(page, Not(Contains(HasSubstr("Posted long ago"))));
    EXPECT_THAT(page, Not(Contains(HasSubstr("In a batch"))));
    GLO.TAGQUE.free();
}

// Nothing to list still makes one page with the heading and zero totals, whether or not
// any report format has ever been saved.
TEST_F(PrintINAdjustProofTest, WithNoAdjustmentsThePageShowsZeroTotals) {
    EXPECT_THAT(listed(), ElementsAre("\t\t\t\t\t\tTotals:\t0.0000\t\t0.00"));
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_THAT(previewedLines(), Contains("Inventory Adjustment Proof Listing"));
    EXPECT_THAT(user.transcriptText(), Not(HasSubstr("Nothing to Print")));
}

// A failed read of the tickets ends the listing with the warning: no totals are printed as if
// the adjustments read so far were all of them.
TEST_F(PrintINAdjustProofTest, AFailedReadOfTheTicketsPrintsNothing) {
    storeAdjustment(adjustmentBatchID, "Burst pipe", "Remove", "2");
    for (File* file : {&INTicket, &INTkDet, &INPurch, &Systems}) EXPECT_EQ(file->close(), 0);
    runSql(folder, "ALTER TABLE INTicket DROP COLUMN Description");
    user.answerMessage("attempting to access a record from the INTicket file", 1);
    ::PrintINAdjustProof();
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_THAT(exportRows(), Not(Contains(HasSubstr("Totals:"))));
}

}  // namespace
}  // namespace krv::test
