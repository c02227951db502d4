#include <gtest/gtest.h>

#include "records/ticket_lines.h"
#include "tests/support/raw_sql.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/removal_stock_check.h"
#include "transactions_fixture.h"

namespace krv::test {
namespace {

// A line is saved only under a ticket on file: pick ticket 1 and adjustment 2.
class LineCommitment : public TransactionsTest {
protected:
    LineCommitment() {
        addTicket(1, "T");
        addTicket(adjustmentBatchID);
    }
};

// A new pick line of `quantity` of PIPE from MAIN/`bin`, not yet saved.
void primePickLine(const char* quantity, const char* bin = "A1") {
    primeLine(1, "Job", "PIPE", quantity);
    INTD.ExtQuantity = 0;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = bin;
}

TEST_F(LineCommitment, ASavedLineCommitsItsQuantityAndAChangeOnlyTheDifference) {
    addStock("PIPE", "MAIN", "A1", "20", "2");
    primePickLine("5");
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(Decimal(INTD.ExtQuantity).toString(), "5");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/7");
    const std::uint32_t line = INTD.DetailID;

    fetchLine(line);
    INTD.Quantity = Decimal(3);
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/5");  // 5 then 3: raised by 3 in all

    ASSERT_EQ(saveCommittedLine(nullptr), 0);  // OK pressed again with the same line
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/5");
    fetchLine(line);
    EXPECT_EQ(Decimal(INTD.Quantity).toString(), "3");
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(LineCommitment, MovingTheLineTakesItsCommitmentAlong) {
    addStock("PIPE", "MAIN", "A1", "20", "0");
    addStock("PIPE", "MAIN", "B2", "20", "1");
    primePickLine("4");
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    const std::uint32_t line = INTD.DetailID;
    fetchLine(line);
    INTD.BinFrom = "B2";
    INTD.Quantity = Decimal(6);
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/0");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "B2"), "20/7");
    // Moved to an area without a stock row: the row is made with what the line commits, so
    // that what its removal or posting releases later is what it committed.
    knownPlace("PIPE", "MAIN", "C3");
    fetchLine(line);
    INTD.BinFrom = "C3";
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "B2"), "20/1");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "C3"), "0/6");
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(LineCommitment, AComponentCommitsItsQuantityTimesTheAssemblies) {
    addStock("PIPE", "MAIN", "A1", "20", "0");
    const std::uint32_t assembly = addAssemblyHeader(1, "KIT", "3", "MAIN", "A1");
    primeLine(0, "", "PIPE", "2");
    INTD.AssemblyID = assembly;
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    ASSERT_EQ(saveCommittedLine(&INAH), 0);
    EXPECT_EQ(Decimal(INTD.ExtQuantity).toString(), "6");
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/6");
    // Adjustments never commit.
    primeLine(2, "Remove", "PIPE", "5");
    INTD.LocationFrom = "MAIN";
    INTD.BinFrom = "A1";
    ASSERT_EQ(saveCommittedLine(nullptr), 0);
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "20/6");
}

TEST_F(LineCommitment, TwoSessionsSavingLinesAtOnceLoseNothing) {
    addStock("PIPE", "MAIN", "A1", "100", "0");
    constexpr int linesEach = 25;
    runTwoSessions([](int, ScriptedUser&) {
        for (int i = 0; i < linesEach; ++i) {
            primePickLine("1");
            EXPECT_EQ(saveCommittedLine(nullptr), 0);
        }
    });
    EXPECT_EQ(stockAt("PIPE", "MAIN", "A1"), "100/50");
}

TEST_F(LineCommitment, RemovalStockCheckComparesOnHandAtThePlace) {
    addStock("PIPE", "MAIN", "A1", "5", "4");
    struct Case {
        const char* bin;
        const char* quantity;
        bool enough;
        const char* onHand;
    } cases[] = {
        {"A1", "5", true, "5"},   // on hand, not what commitments leave
        {"A1", "6", false, "5"},
        {"B2", "1", false, "0"},  // no stock row: nothing on hand
        {"B2", "0", true, "0"},
    };
    for (const Case& c : cases) {
        StockCheck check = removalStockCheck({"PIPE", "MAIN", c.bin}, Decimal::fromText(c.quantity));
        EXPECT_EQ(check.enough, c.enough) << c.bin << " " << c.quantity;
        EXPECT_EQ(check.onHand.toString(), c.onHand) << c.bin << " " << c.quantity;
    }
}

// An on-hand stored too wide for its field is no figure: the check fails as a read of the stock
// row, named by its file and field, rather than finding nothing on hand.
TEST_F(LineCommitment, RemovalStockCheckOfAnOnHandTooWideForItsFieldFailsNamingTheFile) {
    addStock("PIPE", "MAIN", "A1", "5", "4");
    runSql(folder, "UPDATE INItem SET QuantityOnHand = '100000000000000' WHERE BinID = 'A1'");
    StockCheck check = removalStockCheck({"PIPE", "MAIN", "A1"}, Decimal(1));
    EXPECT_FALSE(check.enough);
    ASSERT_TRUE(check.read.failed());
    EXPECT_EQ(check.read.failure().code, errors::fileSystemError);
    EXPECT_EQ(check.read.failure().fileName, "INItem");
    EXPECT_NE(check.read.failure().text.find("QuantityOnHand"), std::string::npos) << check.read.failure().text;
}

}  // namespace
}  // namespace krv::test
