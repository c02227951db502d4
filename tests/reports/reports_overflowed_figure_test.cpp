#include <ostream>
#include <string>

#include "reports/history/print_in_history.h"
#include "reports/profit/print_in_profit.h"
#include "reports/purchaselist/print_in_purchase_list.h"
#include "reports/ranking/print_in_ranking.h"
#include "reports/serial/print_in_serial.h"
#include "reports/ticketlist/print_in_ticket_list.h"
#include "tests/reports/shared_report_rows.h"
#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

// A figure of a row a report reads, stored too wide for its field (so that it reads back as
// an overflow, never as a number): the report prints the row with the overflow mark, never
// leaves it out, never takes the figure for zero and prints another in its place, and never
// writes another figure over it.
struct OverflowedFigureCase {
    const char* name;
    const char* report;
    void (*print)();
    void (*rows)();
    const char* table;  // the figure stored too wide, in every row of its table
    const char* column;
    void (*limits)() = nullptr;
    bool printed = true;  // false: the report only looks at the figure (its sign)
};

// The figure `column` of every row of `table`, as stored, one text.
std::string storedFigures(const TempDataFolder& folder, const OverflowedFigureCase& figure) {
    sqlite3* db = nullptr;
    std::string figures;
    EXPECT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    const std::string sql = std::string("SELECT ") + figure.column + " FROM " + figure.table + " ORDER BY rowid";
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += std::string(values[0] ? values[0] : "NULL") + ";";
            return 0;
        },
        &figures, nullptr);
    sqlite3_close(db);
    return figures;
}

// A posted ticket's line of one ANCHOR from `source` into MAIN.
void postedLine(const char* source) {
    INTicket.clear();
    INT.TicketNumber = "T-1";
    INT.Posted = 1;
    INT.Date = dateFromCivil(2026, 3, 2);
    EXPECT_EQ(INTicket.add(), 0);
    INTkDet.clear();
    INTD.TicketID = INT.TicketID.get();
    INTD.Source = source;
    INTD.Type = "Add";
    INTD.ItemID = "ANCHOR";
    INTD.Quantity = Decimal(1);
    INTD.ExtQuantity = Decimal(1);
    INTD.LocationTo = "MAIN";
    INTD.BinTo = "A1";
    INTD.UnitCost = 3.0;
    INTD.SourceID = 7;
    EXPECT_EQ(INTkDet.add(), 0);
}

void adjustment() { postedLine("INV"); }
void sale() { postedLine("A/R"); }

// An order of which 6 ANCHOR were received.
void orderReceipt() {
    POMaster.clear();
    POM.PONumber = "PO-1";
    POM.PODate = dateFromCivil(2026, 3, 2);
    ASSERT_EQ(POMaster.add(), 0);
    PODetail.clear();
    POD.POID = static_cast<std::int32_t>(POM.POID.get());
    POD.ItemID = "ANCHOR";
    POD.ItemType = "Inventory";
    POD.QuantityReceived = Decimal(6);
    ASSERT_EQ(PODetail.add(), 0);
}

// A posted invoice selling one ANCHOR at a unit cost of its own.
void invoicedSale() {
    ARInv.clear();
    ARI.Posted = 1;
    ARI.InvoiceNo = "S-1";
    ASSERT_EQ(ARInv.add(), 0);
    ARDetail.clear();
    ARD.InvoiceID = ARI.InvoiceID.get();
    ARD.ItemID = "ANCHOR";
    ARD.Quantity = Decimal(1);
    ARD.UnitCost = Decimal(3);
    ARD.InventoryFlag = 1;
    ASSERT_EQ(ARDetail.add(), 0);
}

void noRows() {}

void PrintTo(const OverflowedFigureCase& figure, std::ostream* out) { *out << figure.name; }

class ReportsOverflowedFigureTest : public StockReportsTest,
                                    public ::testing::WithParamInterface<OverflowedFigureCase> {
protected:
    ReportsOverflowedFigureTest() {
        EXPECT_EQ(
            openFiles({&INTkDet, &INTicket, &INVendor, &ARInv, &ARDetail, &APVendor, &INSerial, &PODetail, &POMaster}),
            0);
        addItem({.id = "ANCHOR", .category = "HARDWARE", .description = "Wall anchor"});
        addStock("ANCHOR", "MAIN", "A1", "10");
        addLocation("MAIN");
    }
};

TEST_P(ReportsOverflowedFigureTest, IsKeptAsAnOverflowNeverAsZero) {
    const OverflowedFigureCase& figure = GetParam();
    GLO.REPORTFILTER = std::to_string(addFormat(figure.report, "Wide figure", figure.limits));
    figure.rows();
    runSql(folder, std::string("UPDATE ") + figure.table + " SET " + figure.column + " = '12345678901234567890'");
    const std::string stored = storedFigures(folder, figure);
    figure.print();
    user.expectDone();
    if (figure.printed) {
        EXPECT_THAT(pageText(), ::testing::HasSubstr("#####"));
    }
    EXPECT_EQ(storedFigures(folder, figure), stored) << "the figure is left as it is stored";
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ReportsOverflowedFigureTest,
    ::testing::Values(OverflowedFigureCase{"PurchaseDefaultPrice", "IN Purchase List", PrintINPurchaseList, noRows,
                                           "INMaster", "DefaultPurchasePrice"},
                      OverflowedFigureCase{"ProfitabilityUnitCost", "IN Profitability Report", PrintINProfit,
                                           invoicedSale, "ARDetail", "UnitCost"},
                      OverflowedFigureCase{"HistoryQuantity", "IN History List", PrintINHistory, adjustment, "INTkDet",
                                           "ExtQuantity", [] { POL.SelectedRef = 1; }},
                      OverflowedFigureCase{"HistoryOrderReceipts", "IN History List", PrintINHistory, orderReceipt,
                                           "PODetail", "ReceivedQuantity", [] { POL.PartiallyReconciled = 1; }},
                      OverflowedFigureCase{"RankingUnitsSold", "IN Ranking Report", PrintINRanking, sale, "INTkDet",
                                           "ExtQuantity",
                                           [] {
                                               POL.FullyReconciled = 1;
                                               POL.Sequence = "A";
                                           }},
                      OverflowedFigureCase{"TicketListQuantity", "IN Ticket List", PrintINTicketList, adjustment,
                                           "INTkDet", "ExtQuantity"},
                      OverflowedFigureCase{"SerialPurchase", "IN Serial", PrintINSerial, serialPurchase, "INTkDet",
                                           "ExtQuantity", nullptr, false}),
    [](const ::testing::TestParamInfo<OverflowedFigureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
