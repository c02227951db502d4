/*
 * Runs each stock report against a database changed under its open files so that one table's reads
 * fail. Each run checks that the report shows that table's read error and leaves no preview and no
 * export. Each FailedReadCase gives the report's print procedure, its format member, the failing
 * table and the SQL that breaks it. The fixture adds two items, each with stock and a purchase
 * lot, so every report has rows to read.
 */
#include "reports/stock/print_in_count_worksheet.h"
#include "reports/stock/print_in_reorder.h"
#include "reports/stock/print_in_stock_status.h"
#include "reports/stock/print_in_valuation.h"

#include <ostream>

#include "tests/reports/stock_reports_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

// A read a stock report's data pass makes, broken under the open files by `breaking`, which
// fails the reads of `table`; the report says so and stops, rather than printing what it has.
struct FailedReadCase {
    // The test's name suffix, also what PrintTo shows.
    const char* name;
    // The format member `addFormat` saves the limits under.
    const char* report;
    void (*print)();
    const char* table;
    // SQL run on the company folder while its files stay open.
    const char* breaking;
};

// Lets gtest print a case by its name rather than as raw struct bytes.
void PrintTo(const FailedReadCase& read, std::ostream* out) { *out << read.name; }

class StockReportsFailedReadTest : public StockReportsTest, public ::testing::WithParamInterface<FailedReadCase> {
protected:
    StockReportsFailedReadTest() {
        addItem({.id = "ANCHOR", .category = "HARDWARE", .description = "Wall anchor"});
        // Gives ANCHOR a reorder level, the column the Reorder case drops.
        changeItem("ANCHOR", [] { INM.ReOrderLevel = Decimal::fromText("20"); });
        addItem({.id = "BRACKET", .category = "HARDWARE"});
        for (const char* item : {"ANCHOR", "BRACKET"}) {
            addStock(item, "MAIN", "A1", "10");
            INPurch.clear();
            INPU.ItemID = item;
            INPU.Quantity = Decimal::fromText("4");
            INPU.UnitCost = 5.0;
            EXPECT_EQ(INPurch.add(), 0);
        }
    }
};

TEST_P(StockReportsFailedReadTest, IsShownAndNothingIsPrinted) {
    const FailedReadCase& read = GetParam();
    // The new format's id, as text, is what the print procedure reads its limits from.
    GLO.REPORTFILTER = std::to_string(addFormat(read.report, "Broken read"));
    runSql(folder, read.breaking);
    // The expected message names the case's table and is answered with button 1.
    user.answerMessage("attempting to access a record from the " + std::string(read.table) + " file", 1);
    read.print();
    user.expectDone();
    // The report stops after the message, so nothing reaches the previewer or the export.
    EXPECT_TRUE(previewer.calls().empty());
    EXPECT_TRUE(exportedLines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Reports, StockReportsFailedReadTest,
    ::testing::Values(FailedReadCase{"StockStatus", "IN Stock", PrintINStockStatus, "INItem",
                                     "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
                      FailedReadCase{"ValuationLots", "IN Value", PrintINValuation, "INPurch",
                                     "ALTER TABLE INPurch DROP COLUMN UnitCost"},
                      // The valuation reads its stock rows on a thread of its own, which opens INItem itself.
                      FailedReadCase{
                          "ValuationStock", "IN Value", PrintINValuation, "INItem",
                          "ALTER TABLE INItem RENAME TO INItemGone; CREATE VIEW INItem AS SELECT * FROM INItemGone"},
                      FailedReadCase{"CountWorksheet", "IN Count", PrintINCountWorksheet, "INItem",
                                     "ALTER TABLE INItem DROP COLUMN QuantityOnHand"},
                      FailedReadCase{"Reorder", "IN Reorder", PrintINReorder, "INMaster",
                                     "ALTER TABLE INMaster DROP COLUMN ReOrderLevel"}),
    [](const ::testing::TestParamInfo<FailedReadCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
