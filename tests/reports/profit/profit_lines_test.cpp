#include "reports/profit/profit_lines.h"

#include "tests/reports/profit/profit_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;

class ProfitLinesTest : public ProfitTest {
protected:
    ProfitLinesTest() {
        addCostedItem("BOLT", 2, 0, "0");
        addCostedItem("NUT", 0.5, 0, "0");
        addCostedItem("OLD", 1, 0, "0", false);
        addCustomer(1, "Zenith Builders");
        addCustomer(2, "Acme Plumbing");
        // Bolts: 10 to Zenith at 5 kept cost 3; 4 to Acme estimated at 2. Nuts: 100 to Acme.
        addInvoice(1, "INV-1", day(3, 10), 3, {{.item = "BOLT", .quantity = "10", .unitPrice = "5", .unitCost = "3"}});
        addInvoice(2, "INV-2", day(4, 2), 4,
                   {{.item = "BOLT", .quantity = "4", .unitPrice = "5"},
                    {.item = "NUT", .quantity = "100", .unitPrice = "1"},
                    {.item = "Delivered", .text = true, .inventory = false},
                    {.item = "OLD", .quantity = "1", .unitPrice = "9"}});
    }

    ProfitRun runOf(const std::function<void()>& fill) {
        POLimits.clear();
        fill();
        const ProfitLimits limits = ProfitLimits::ofFormat();
        SaleLines sales;
        EXPECT_FALSE(gatherSaleLines(limits, CostingMethod::Average, sales).failed());
        return groupSaleLines(std::move(sales), limits);
    }

    // A group by item shows customer 0, a group by customer a blank item.
    static std::string totals(const GroupTotal& group) {
        return group.itemId + "/" + std::to_string(group.customerId) + " " + group.totals.price.toString(2) + " " +
               group.totals.cost.toString(2) + " " + group.totals.margin.toString(2) +
               (group.totals.estimated ? " *" : "");
    }

    static std::vector<std::string> groupTotals(const ProfitRun& run) {
        std::vector<std::string> rows;
        for (const GroupTotal& group : run.groups) rows.push_back(totals(group));
        return rows;
    }
};

struct OrderCase {
    const char* sort;
    bool ranked;
    const char* measure;
    std::vector<std::string> groups;
};

// Every grouping and order over the same sales: the text line and the inactive item are left
// out, the estimated bolts mark their group, and the grand total is the same each time.
TEST_F(ProfitLinesTest, GroupsAndOrdersByItemOrCustomerRankedOrNot) {
    const std::string bolt = "BOLT/0 70.00 38.00 32.00 *";
    const std::string nut = "NUT/0 100.00 50.00 50.00 *";
    const std::string zenith = "/1 50.00 30.00 20.00";
    const std::string acme = "/2 120.00 58.00 62.00 *";
    for (const OrderCase& c : {OrderCase{"I", false, "", {bolt, nut}}, OrderCase{"C", false, "", {zenith, acme}},
                               OrderCase{"N", false, "", {acme, zenith}}, OrderCase{"I", true, "M", {nut, bolt}},
                               OrderCase{"I", true, "C", {nut, bolt}}, OrderCase{"C", true, "P", {acme, zenith}},
                               OrderCase{"C", true, "", {zenith, acme}}, OrderCase{"", false, "", {zenith, acme}}}) {
        const ProfitRun run = runOf([&] {
            POL.SortDetail = c.sort;
            POL.SelectedJobs = c.ranked ? 1 : 0;
            POL.JobFrom = c.measure;
        });
        EXPECT_EQ(groupTotals(run), c.groups) << "sort " << c.sort << " ranked " << c.ranked << " by " << c.measure;
        EXPECT_EQ(run.grand.price.toString(2) + " " + run.grand.cost.toString(2) + " " + run.grand.margin.toString(2),
                  "170.00 88.00 82.00");
    }
}

// A line without an item, or of customer 0, is a group of its own: its amounts are never
// counted as the next group's.
TEST_F(ProfitLinesTest, ABlankItemOrCustomerZeroIsAGroupOfItsOwn) {
    addCustomer(0, "Cash Sale");
    addInvoice(0, "CASH-1", day(5, 1), 5, {{.item = "", .quantity = "1", .unitPrice = "7", .unitCost = "1"}});
    const auto byItem = runOf([] {
        POL.Unreconciled = 1;
        POL.SortDetail = "I";
    });
    EXPECT_THAT(groupTotals(byItem), ElementsAre("/0 7.00 1.00 6.00", "BOLT/0 70.00 38.00 32.00 *",
                                                 "NUT/0 100.00 50.00 50.00 *", "OLD/0 9.00 1.00 8.00 *"));
    const auto byCustomer = runOf([] { POL.SortDetail = "C"; });
    EXPECT_THAT(groupTotals(byCustomer),
                ElementsAre("/0 7.00 1.00 6.00", "/1 50.00 30.00 20.00", "/2 120.00 58.00 62.00 *"));
    EXPECT_EQ(byCustomer.groups[0].end - byCustomer.groups[0].first, 1u);
}

// Each line is costed at its own item's estimate however the items of the lines alternate, and
// the sales of an item no longer on file still count, estimated at no cost.
TEST_F(ProfitLinesTest, EachLineTakesItsOwnItemsCostAndAnItemNotOnFileCounts) {
    addInvoice(1, "INV-3", day(5, 1), 5,
               {{.item = "NUT", .quantity = "2", .unitPrice = "1"},
                {.item = "BOLT", .quantity = "1", .unitPrice = "5"},
                {.item = "GONE", .quantity = "1", .unitPrice = "4"},
                {.item = "NUT", .quantity = "2", .unitPrice = "1"}});
    const ProfitRun run = runOf([] { POL.SortDetail = "I"; });
    EXPECT_THAT(groupTotals(run),
                ElementsAre("BOLT/0 75.00 40.00 35.00 *", "GONE/0 4.00 0.00 4.00 *", "NUT/0 104.00 52.00 52.00 *"));
}

// However the groups' lines lie among the invoices, each group keeps its lines in the order
// of their invoices and of the lines on them.
TEST_F(ProfitLinesTest, AGroupKeepsItsLinesInInvoiceOrder) {
    addInvoice(1, "INV-3", day(5, 1), 5,
               {{.item = "NUT", .quantity = "2", .unitPrice = "1", .unitCost = "1"},
                {.item = "BOLT", .quantity = "1", .unitPrice = "5", .unitCost = "3"}});
    addInvoice(2, "INV-4", day(5, 2), 5,
               {{.item = "BOLT", .quantity = "1", .unitPrice = "5", .unitCost = "3"},
                {.item = "NUT", .quantity = "2", .unitPrice = "1", .unitCost = "1"}});
    for (auto [sort, expected] :
         {std::pair{"I", std::vector<std::string>{"BOLT INV-1", "BOLT INV-2", "BOLT INV-3", "BOLT INV-4", "NUT INV-2",
                                                  "NUT INV-3", "NUT INV-4"}},
          std::pair{"C", std::vector<std::string>{"BOLT INV-1", "NUT INV-3", "BOLT INV-3", "BOLT INV-2", "NUT INV-2",
                                                  "BOLT INV-4", "NUT INV-4"}}}) {
        const ProfitRun run = runOf([sort = sort] { POL.SortDetail = sort; });
        std::vector<std::string> lines;
        for (const SaleLine& line : run.sales.lines)
            lines.push_back(run.sales.itemOf(line).id + " " + run.sales.invoiceOf(line).number);
        EXPECT_EQ(lines, expected) << sort;
    }
}

// Open ends are real: a customer id past 99,999,999, an item past twenty Zs and an invoice
// dated years ahead are all in a range whose To is open.
TEST_F(ProfitLinesTest, OpenEndsLeaveNothingOut) {
    addCostedItem("~WIDGET", 1, 0, "0");
    addCustomer(2000000000, "Far Customer");
    addInvoice(2000000000, "FAR-1", day(3, 1) + 5000, 10001,
               {{.item = "~WIDGET", .quantity = "1", .unitPrice = "3", .unitCost = "1"}});
    const ProfitRun run = runOf([] {
        POL.SortDetail = "C";
        POL.SelectedPONumbers = 1;
        POL.POFrom = "C";
        POL.SelectedDates = 1;
        POL.DateFrom = day(4, 1);
        POL.SelectedRef = 1;
        POL.RefFrom = 4;
        POL.SelectedVendors = 1;
        POL.VendorFrom = 2;
    });
    EXPECT_THAT(groupTotals(run), ElementsAre("/2 100.00 50.00 50.00 *", "/2000000000 3.00 1.00 2.00"));
    EXPECT_EQ(run.sales.itemOf(run.sales.lines.back()).id, "~WIDGET");
}

TEST_F(ProfitLinesTest, BoundsAreInclusiveAndTheCustomerWalkStopsPastItsRange) {
    const ProfitRun run = runOf([] {
        POL.SortDetail = "I";
        POL.SelectedPONumbers = 1;
        POL.POFrom = "BOLT";
        POL.POTo = "BOLT";
        POL.SelectedDates = 1;
        POL.DateFrom = day(3, 10);
        POL.DateTo = day(4, 2);
        POL.SelectedVendors = 1;
        POL.VendorFrom = 1;
        POL.VendorTo = 1;
    });
    EXPECT_THAT(groupTotals(run), ElementsAre("BOLT/0 50.00 30.00 20.00"));
}

// Sums are kept wide: a total past the printed column's 11 digits is still exact.
TEST_F(ProfitLinesTest, SumsBeyondTheColumnsWidthStayExact) {
    addInvoice(1, "BIG-1", day(6, 1), 6,
               {{.item = "BOLT", .quantity = "1", .unitPrice = "900000000", .unitCost = "1"},
                {.item = "BOLT", .quantity = "1", .unitPrice = "900000000", .unitCost = "1"}});
    const ProfitRun run = runOf([] { POL.SortDetail = "C"; });
    EXPECT_EQ(run.groups[0].totals.price.toString(2), "1800000050.00");
}

}  // namespace
}  // namespace krv::test
