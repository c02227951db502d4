// The reports agree with one another on the demo company: what the History says an item's
// moves are worth comes to what the Valuation says its stock on hand is worth; and they agree
// with the demo's books read with plain SQL: its lots, and its receivables invoices.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/collations.h"
#include "records/company_costing.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/history/history_lines.h"
#include "reports/profit/profit_lines.h"
#include "reports/ranking/ranking_lines.h"
#include "reports/stock/valuation_lines.h"
#include "suite/host/demo_company.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

// A figure per item from `sql` (item id, then a number), each to two places.
std::map<std::string, std::string> figuresBySql(const TempDataFolder& folder, const std::string& sql) {
    std::map<std::string, std::string> figures;
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open_v2((folder.path() + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(registerCollations(db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        figures[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            Decimal::fromDouble(sqlite3_column_double(statement, 1), 2).toString(2);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return figures;
}

TEST(DemoCompanyFigures, TheHistoryValuesEachItemAsTheValuationDoes) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INTkDet, &INTicket, &INMaster, &INSerial, &APInv, &APVendor, &ARInv, &ARCust, &PODetail,
                         &POMaster, &INItem, &INPurch}),
              0);

    std::map<std::string, Decimal> historyValue;
    HistoryPass pass({.withInactive = true,
                      .purchases = true,
                      .sales = true,
                      .pickTickets = true,
                      .adjustments = true,
                      .orderReceipts = true});
    ASSERT_FALSE(pass.run([&](const ItemHistory& item) {
                         Decimal value;
                         for (const auto& [location, moves] : item.locations) {
                             value += moves.startAmount;
                             for (const HistoryRow& row : moves.rows) value += row.amount;
                         }
                         historyValue[item.itemId] = value;
                         return true;
                     })
                     .failed());

    std::vector<ValuationRow> rows;
    ASSERT_FALSE(valuationRows(StockLimits{.withInactive = true}, rows).failed());
    std::map<std::string, Decimal> valuation;
    for (const ValuationRow& row : rows) valuation[row.itemId] += row.value;

    for (const char* sold : {"CU-075", "WIRE-12"}) {
        SCOPED_TRACE(sold);
        ASSERT_TRUE(historyValue.contains(sold));
        EXPECT_EQ(historyValue[sold].toString(2), valuation[sold].toString(2));
    }
    closeSessionConnections();
}

// The Valuation is what the lots left at each place are worth, the Profitability sells what the
// invoices say, and the Ranking counts the units the invoices sold. The ticket lines that the
// receivables module leaves carry the cost of what was sold, as the History takes them, so the
// History and the Valuation agree; the Ranking reads that field as its revenue.
TEST(DemoCompanyFigures, TheReportsAgreeWithTheLotsAndTheInvoices) {
    TempDataFolder folder;
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), summary));
    ASSERT_EQ(openFiles({&INTkDet, &INTicket, &INMaster, &INPrice, &INPurch, &INItem, &ARInv, &ARDetail, &ARCust,
                         &GLTrans, &Systems}),
              0);

    std::vector<ValuationRow> valued;
    ASSERT_FALSE(valuationRows(StockLimits{.withInactive = true}, valued).failed());
    std::map<std::string, Decimal> valuation;
    for (const ValuationRow& row : valued) valuation[row.itemId] += row.value;
    const auto lots =
        figuresBySql(folder,
                     "SELECT ItemID, SUM((CAST(Quantity AS REAL) - CAST(QuantityUsed AS REAL)) * UnitCost) "
                     "FROM INPurch GROUP BY ItemID");
    ASSERT_FALSE(lots.empty());
    for (const auto& [item, value] : lots) {
        SCOPED_TRACE(item);
        EXPECT_EQ(valuation[item].toString(2), value);
    }

    ReadStatus costingRead;
    const std::optional<CostingMethod> costingMethod = readCostingMethod(costingRead);
    ASSERT_FALSE(costingRead.failed());

    SaleLines sales;
    const ProfitLimits everySale{.sortDetail = 'I'};
    ASSERT_FALSE(gatherSaleLines(everySale, costingMethod, sales).failed());
    const ProfitRun profit = groupSaleLines(std::move(sales), everySale);
    const auto invoiced = figuresBySql(folder,
                                       "SELECT ItemID, SUM(CAST(ExtendedPrice AS REAL)) FROM ARDetail "
                                       "WHERE InventoryFlag <> 0 AND TextFlag = 0 GROUP BY ItemID");
    ASSERT_FALSE(invoiced.empty());
    std::map<std::string, std::string> profitByItem;
    for (const GroupTotal& group : profit.groups) profitByItem[group.itemId] = group.totals.price.toString(2);
    EXPECT_EQ(profitByItem, invoiced);

    RankingPass ranking(RankingLimits{.withInactive = true}, costingMethod);
    std::vector<RankRow> ranked;
    ASSERT_FALSE(ranking.run(ranked).failed());
    const auto unitsInvoiced = figuresBySql(folder,
                                            "SELECT ItemID, SUM(CAST(Quantity AS REAL)) FROM ARDetail "
                                            "WHERE InventoryFlag <> 0 AND TextFlag = 0 GROUP BY ItemID");
    const auto soldAtCost = figuresBySql(folder,
                                         "SELECT d.ItemID, SUM(CAST(d.Quantity AS REAL) * d.UnitCost) FROM INTkDet d "
                                         "JOIN INTicket t ON t.TicketID = d.TicketID "
                                         "WHERE d.Source = 'A/R' AND t.Posted <> 0 GROUP BY d.ItemID");
    for (const RankRow& row : ranked) {
        if (!unitsInvoiced.contains(row.itemId)) continue;
        SCOPED_TRACE(row.itemId);
        EXPECT_EQ(row.unitsSold.toString(2), unitsInvoiced.at(row.itemId));
        EXPECT_EQ(row.grossRevenue.toString(2), soldAtCost.at(row.itemId));
    }
    closeSessionConnections();
}

}  // namespace
}  // namespace krv::test
