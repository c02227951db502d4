#include "reports/ranking/ranking_lines.h"

#include <thread>

#include "platform/runtime/data/data_session.h"
#include "tests/reports/ranking/ranking_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RankingLinesTest : public RankingTest {
protected:
    std::vector<RankRow> rowsOf(const std::function<void()>& fill = {}, char method = 'S') {
        POLimits.clear();
        POL.FullyReconciled = 1;
        if (fill) fill();
        RankingPass pass(RankingLimits::ofFormat(), storedAs<CostingMethod>(method));
        std::vector<RankRow> rows;
        EXPECT_FALSE(pass.run(rows).failed());
        EXPECT_TRUE(pass.writePeriodFills());
        return rows;
    }

    static std::vector<std::string> ids(const std::vector<RankRow>& rows) {
        std::vector<std::string> list;
        list.reserve(rows.size());
        for (const RankRow& row : rows) list.push_back(row.itemId);
        return list;
    }

    static std::string figures(const RankRow& row) {
        std::string text = row.itemId;
        for (const Decimal* value :
             {&row.unitPrice, &row.unitCost, &row.targetProfit, &row.targetMargin, &row.unitsSold, &row.grossRevenue,
              &row.costOfGoodsSold, &row.grossProfit, &row.grossMargin, &row.marginVariance})
            text += " " + value->toString(2);
        return text;
    }

    // Three items whose ten measures rank them differently (standard costing).
    void threeItems() {
        addCostedItem("A", 0, 8, "0");
        addCostedItem("B", 0, 5, "0");
        addCostedItem("C", 0, 3.5, "0");
        addPrice("A", 1, "10");
        addPrice("B", 1, "20");
        addPrice("C", 1, "4");
        addPrice("A", 2, "99");
        const std::uint32_t ticket = addTicket(day(3, 1), 3);
        addSale(ticket, "A", "10", 12);
        addSale(ticket, "B", "2", 15);
        addSale(ticket, "C", "50", 4);
    }
};

TEST_F(RankingLinesTest, ComputesTheTargetsAndTheActualsOfEachItem) {
    threeItems();
    EXPECT_THAT(
        [&] {
            std::vector<std::string> rows;
            for (const RankRow& row : rowsOf()) rows.push_back(figures(row));
            return rows;
        }(),
        ElementsAre("A 10.00 8.00 2.00 20.00 10.00 120.00 80.00 40.00 33.33 13.33",
                    "B 20.00 5.00 15.00 75.00 2.00 30.00 10.00 20.00 66.67 -8.33",
                    "C 4.00 3.50 0.50 12.50 50.00 200.00 175.00 25.00 12.50 0.00"));
}

struct RankCase {
    char sequence;
    std::vector<std::string> order;
};

TEST_F(RankingLinesTest, EachOfTheTenMeasuresRanksHighestFirst) {
    threeItems();
    const std::vector<RankRow> gathered = rowsOf();
    for (const RankCase& c :
         {RankCase{'A', {"B", "A", "C"}}, RankCase{'B', {"A", "B", "C"}}, RankCase{'C', {"B", "A", "C"}},
          RankCase{'D', {"B", "A", "C"}}, RankCase{'E', {"C", "A", "B"}}, RankCase{'F', {"C", "A", "B"}},
          RankCase{'G', {"C", "A", "B"}}, RankCase{'H', {"A", "C", "B"}}, RankCase{'I', {"B", "A", "C"}},
          RankCase{'J', {"A", "C", "B"}}, RankCase{'K', {"A", "B", "C"}}, RankCase{' ', {"A", "B", "C"}}}) {
        std::vector<RankRow> rows = gathered;
        rankRows(rows, storedAs<RankBy>(c.sequence), false);
        EXPECT_EQ(ids(rows), c.order) << "ranked by " << c.sequence;
    }
}

TEST_F(RankingLinesTest, SortByCategoryRanksWithinEachCategoryBlankFirst) {
    for (auto [id, category, price] : {std::tuple{"B1", "Bolts", "5"},
                                       {"N1", "Nuts", "9"},
                                       {"X1", "", "1"},
                                       {"B2", "Bolts", "7"},
                                       {"N2", "Nuts", "2"}}) {
        addItem({.id = id, .category = category});
        addPrice(id, 1, price);
    }
    std::vector<RankRow> rows = rowsOf();
    rankRows(rows, RankBy::UnitPrice, true);
    EXPECT_THAT(ids(rows), ElementsAre("X1", "B2", "B1", "N1", "N2"));
}

struct CostCase {
    char method;
    const char* unitCost;
};

// The unit cost under each method: lots by date for LIFO and FIFO, the first open one; the
// item's costs otherwise; the standard cost whenever that gives 0.
TEST_F(RankingLinesTest, TheUnitCostFollowsTheCostingMethodAndFallsBackToStandard) {
    addCostedItem("PIPE", 0, 9, "7");
    addLot({.item = "PIPE", .date = day(1, 1), .quantity = "5", .unitCost = 1, .used = "5"});
    addLot({.item = "PIPE", .date = day(3, 1), .quantity = "5", .unitCost = 3});
    addLot({.item = "PIPE", .date = day(6, 1), .quantity = "5", .unitCost = 6});
    for (const CostCase& c : {CostCase{'L', "3.00"}, CostCase{'F', "6.00"}, CostCase{'S', "9.00"},
                              CostCase{'A', "9.00"}, CostCase{'C', "7.00"}, CostCase{'X', "9.00"}}) {
        const std::vector<RankRow> rows = rowsOf({}, c.method);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].unitCost.toString(2), c.unitCost) << "costing method " << c.method;
        EXPECT_EQ(rows[0].targetMargin.toString(2), "0.00") << "no price at the level";
    }
}

// Only posted receivables lines count; an extended quantity of 0 counts the quantity.
TEST_F(RankingLinesTest, CountsPostedReceivablesLinesOnly) {
    addCostedItem("PIPE", 0, 2, "0");
    const std::uint32_t posted = addTicket(day(3, 1), 3);
    addSale(posted, "PIPE", "5", 10, 0, "0");
    addLine({.ticket = posted, .source = "TIK", .item = "PIPE", .quantity = "100", .unitCost = 10});
    addLine({.ticket = posted, .source = "A/P", .item = "PIPE", .quantity = "100", .unitCost = 10});
    addSale(addTicket(day(3, 2), 3, false), "PIPE", "100", 10);
    addSale(999, "PIPE", "100", 10);  // its ticket is gone
    const std::vector<RankRow> rows = rowsOf();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(figures(rows[0]), "PIPE 0.00 2.00 -2.00 0.00 5.00 50.00 10.00 40.00 80.00 80.00");
}

// Open ends are real: an item after twenty Zs, a category after fifty, a ticket years ahead
// and a period past 10,000 are in ranges whose To is open.
TEST_F(RankingLinesTest, OpenEndsLeaveNothingOut) {
    addItem({.id = "~TAIL", .category = "~LAST"});
    addSale(addTicket(day(3, 1) + 4000, 12000), "~TAIL", "1", 5);
    const std::vector<RankRow> rows = rowsOf([] {
        POL.SelectedPONumbers = 1;
        POL.POFrom = "B";
        POL.SelectedCat = 1;
        POL.CatFrom = "A";
        POL.SelectedDates = 1;
        POL.DateFrom = day(1, 1);
        POL.SelectedVendors = 1;
        POL.VendorFrom = 2;
    });
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].unitsSold.toString(2), "1.00");
}

// A posted ticket without a period takes its ledger transaction's, for the run and on file,
// also when its date lies outside the date range; it is written after the scan.
TEST_F(RankingLinesTest, FillsATicketsMissingPeriodFromTheLedgerAfterTheScan) {
    addCostedItem("PIPE", 0, 2, "0");
    const std::int32_t ledger = addLedgerTransaction(7, "Jul");
    const std::uint32_t unfilled = addTicket(day(7, 4), 0);
    addSale(unfilled, "PIPE", "3", 10, ledger);
    addSale(unfilled, "PIPE", "1", 10, ledger);
    const std::uint32_t outside = addTicket(day(1, 4), 0);
    addSale(outside, "PIPE", "2", 10, ledger);

    POLimits.clear();
    POL.SelectedVendors = 1;
    POL.VendorFrom = 7;
    POL.VendorTo = 7;
    POL.SelectedDates = 1;
    POL.DateFrom = day(6, 1);
    RankingPass pass(RankingLimits::ofFormat(), CostingMethod::Standard);
    std::vector<RankRow> rows;
    ASSERT_FALSE(pass.run(rows).failed());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].unitsSold.toString(2), "4.00") << "counted in period 7; the January ticket is out of the dates";
    EXPECT_EQ(pass.periodFillsPending(), 2u);
    INT.TicketID = unfilled;
    ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
    EXPECT_EQ(INT.FiscalPeriod.get(), 0) << "nothing is written during the scan";

    EXPECT_TRUE(pass.writePeriodFills());
    for (std::uint32_t ticket : {unfilled, outside}) {
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        EXPECT_EQ(INT.FiscalPeriod.get(), 7);
        EXPECT_EQ(INT.FiscalPeriodName.clipped(), "Jul");
    }
}

// The price and the ledger transaction an item's figures look up are read, not guessed: one
// not on file counts as none, but one that cannot be read stops the pass with its error,
// never ranking the item at a price of 0.00.
TEST_F(RankingLinesTest, ALookedUpRowThatCannotBeReadStopsThePass) {
    addCostedItem("PIPE", 0, 2, "0");
    addPrice("PIPE", 1, "10");
    addSale(addTicket(day(7, 4), 0), "PIPE", "3", 10, addLedgerTransaction(7, "Jul"));
    struct Case {
        const char* table;
        const char* breaking;
    } cases[] = {{"GLTrans", "ALTER TABLE GLTrans DROP COLUMN FiscalPeriodName"},
                 {"INPrice", "ALTER TABLE INPrice DROP COLUMN Price"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // Closed while the table is changed: a file kept open reads on from what it saw.
        for (File* file : {&INPrice, &GLTrans}) (void)file->close();
        runSql(folder, c.breaking);
        EXPECT_EQ(openFiles({&INPrice, &GLTrans}), 0);
        POLimits.clear();
        POL.FullyReconciled = 1;
        RankingPass pass(RankingLimits::ofFormat(), CostingMethod::Standard);
        std::vector<RankRow> rows;
        const ReadStatus read = pass.run(rows);
        ASSERT_TRUE(read.failed());
        EXPECT_EQ(read.failure().fileName, c.table);
    }
}

// Two sessions: while the ranking scans, another user saves an item and gives one of the
// tickets a period of its own; neither waits for the report, and the report's write after
// the scan keeps that user's period.
TEST_F(RankingLinesTest, AnotherSessionWritesDuringTheScanWithoutWaiting) {
    addCostedItem("PIPE", 0, 2, "0");
    addCostedItem("VALVE", 0, 2, "0");
    const std::int32_t ledger = addLedgerTransaction(7, "Jul");
    const std::uint32_t first = addTicket(day(7, 4), 0);
    const std::uint32_t second = addTicket(day(7, 5), 0);
    addSale(first, "PIPE", "3", 10, ledger);
    addSale(second, "VALVE", "1", 10, ledger);

    POLimits.clear();
    RankingPass pass(RankingLimits::ofFormat(), CostingMethod::Standard);
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy for the other thread
    const std::string folderPath = dataFolder();
    int itemSave = -1;
    int ticketSave = -1;
    bool stationRan = false;
    std::vector<RankRow> rows;
    const ReadStatus scan = pass.run(rows, [&](long long read, long long) {
        if (read != 2 || stationRan) return true;
        stationRan = true;
        std::thread station([&] {
            setDataFolder(folderPath);
            ASSERT_EQ(openFiles({&INMaster, &INTicket}), 0);
            INM.ItemID = "PIPE";
            ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
            INM.Description = "Copper pipe";
            itemSave = INMaster.put();
            INT.TicketID = second;
            ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
            INT.FiscalPeriod = 8;
            INT.FiscalPeriodName = "Aug";
            ticketSave = INTicket.put();
            EXPECT_EQ(INMaster.close(), 0);
            EXPECT_EQ(INTicket.close(), 0);
            closeSessionConnections();
        });
        station.join();
        return true;
    });
    EXPECT_FALSE(scan.failed());
    EXPECT_TRUE(stationRan);
    EXPECT_EQ(itemSave, 0) << "the item was saved during the scan";
    EXPECT_EQ(ticketSave, 0) << "the ticket was saved during the scan";
    EXPECT_TRUE(pass.writePeriodFills());
    for (auto [ticket, period] : {std::pair{first, 7}, std::pair{second, 8}}) {
        INT.TicketID = ticket;
        ASSERT_EQ(INTicket.get(INTicketRecord::KeyTicketID), 0);
        EXPECT_EQ(INT.FiscalPeriod.get(), period);
    }
}

}  // namespace
}  // namespace krv::test
