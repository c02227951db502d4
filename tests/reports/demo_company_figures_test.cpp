// The reports agree with one another on the demo company: what the History says an item's
// moves are worth comes to what the Valuation says its stock on hand is worth.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/history/history_lines.h"
#include "reports/stock/valuation_lines.h"
#include "suite/host/demo_company.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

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

}  // namespace
}  // namespace krv::test
