#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "transactions/lines/line_commitment.h"
#include "transactions/lines/remove_ticket_line.h"
#include "tests/support/raw_sql.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using RemoveTicketLine = TransactionsTest;

TEST_F(RemoveTicketLine, ReleasesItsOwnHoldReversesItsCommitmentAndForgetsItsSerial) {
    const std::int32_t serial = addSerial("SN-1");
    const std::int32_t other = addSerial("SN-2");
    addLot({"SAW", 79100, "1", 80.0, "0", serial});
    addLot({"SAW", 79200, "1", 80.0, "0", other});
    addStock("SAW", "MAIN", "A1", "2", "1");
    // A component line: committed 2 x 3 assemblies, holding its lot with 'A'.
    const std::uint32_t assembly = addAssemblyHeader(addTicket(1, "A"), "SAW", "3", "MAIN", "A1");
    primeLine(0, "", "SAW", "2");
    INTD.AssemblyID = assembly;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    INTD.SerialID = serial;
    ASSERT_EQ(saveCommittedLine(&INAH), 0);
    const std::uint32_t component = INTD.DetailID;
    setLotHold("SAW", serial, "A", component);
    noteSerialUsed(static_cast<std::uint32_t>(serial));
    noteSerialUsed(static_cast<std::uint32_t>(other));
    // The stock reads as on hand/committed: addStock gave SAW 2 on hand and 1 committed, and this
    // line commits 2 per assembly for 3 assemblies, so 1 + 6 = 7.
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "2/7");

    ASSERT_EQ(removeTicketLine(component), 0);

    // Removing the line takes back its 6, leaving the 1 that was committed before: 2/1.
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "2/1");
    // The lot of `serial` loses its 'A' hold for this line, so both lots now read as free.
    EXPECT_THAT(lotsOf("SAW"), ElementsAre("1 0 0 - 0", "1 0 0 - 0"));
    EXPECT_FALSE(serialUsed(static_cast<std::uint32_t>(serial)));
    EXPECT_TRUE(serialUsed(static_cast<std::uint32_t>(other)));
    INTD.DetailID = component;
    // The line's row is gone, so the read by its DetailID fails.
    EXPECT_NE(INTkDet.get(INTkDetRecord::KeyDetailID), 0);
    // Removed twice (a retried delete): nothing more to do.
    EXPECT_EQ(removeTicketLine(component), 0);
    EXPECT_EQ(stockAt("SAW", "MAIN", "A1"), "2/1");
    EXPECT_TRUE(user.messages().empty());
}

// Removing an adjustment line leaves the commitment alone; a failed delete of a pick line leaves
// its commitment in place.
TEST_F(RemoveTicketLine, AnAdjustmentChangesNoCommitmentAndAFailureChangesNothing) {
    // The 4 committed here stand for the 4-unit pick line, so removing that line brings the
    // committed figure to 0.
    addStock("PIPE", "MAIN", "A1", "10", "4");
    primeLine(1, "Remove", "PIPE", "3");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t adjustment = saveLine();
    primeLine(2, "Job", "PIPE", "4");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    const std::uint32_t pick = saveLine();

    // Stock stays 10/4 because the adjustment line had no commitment to take back.
    ASSERT_EQ(removeTicketLine(adjustment), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/4");

    // The line cannot be deleted: its commitment stays where it was.
    runSql(folder, "CREATE TRIGGER keep BEFORE DELETE ON INTkDet BEGIN SELECT RAISE(ABORT, 'kept'); END");
    // The trigger's abort shows up as a message naming the INTkDet delete, and the user answers it
    // with choice 1.
    user.answerMessage("Deleting INTkDet", 1);
    EXPECT_NE(removeTicketLine(pick), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/4");
    runSql(folder, "DROP TRIGGER keep");
    // With the trigger dropped, the same removal succeeds, and only then is the 4 taken back.
    ASSERT_EQ(removeTicketLine(pick), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "10/0");
}

}  // namespace
}  // namespace krv::test
