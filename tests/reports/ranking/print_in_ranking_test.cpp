#include "reports/ranking/print_in_ranking.h"

#include "reports/ranking/browse_in_ranking_limits.h"
#include "tests/reports/ranking/ranking_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class PrintINRankingTest : public RankingTest {
protected:
    PrintINRankingTest() {
        user.clock().setDate(day(12, 15));
        addPeriod(3, "Mar");
        previewer.press(preview::PreviewButton::Export);
    }

    std::uint32_t rankingFormat(const std::function<void()>& fill) {
        return addFormat(ranking, "Ranking", [&] {
            POL.FullyReconciled = 1;
            POL.Sequence = "A";
            fill();
        });
    }
};

// The Part's example: revenue 200.00 and cost of goods sold 150.00 give a gross margin of
// 25.00 %; price 10.00 and cost 8.00 a target margin of 20.00 % and a variance of 5.00.
TEST_F(PrintINRankingTest, PrintsEachItemsMeasuresWithPerCentSignsAndTheirExportRow) {
    addCostedItem("PIPE", 0, 8, "0");
    INM.Category = "Plumbing";
    ASSERT_EQ(INMaster.put(), 0);
    addItem({.id = "SPARE"});
    addPrice("PIPE", 1, "10");
    addSale(addTicket(day(3, 2), 3), "PIPE", "18.75", 10.666666666667);
    print(rankingFormat([] {
              POL.Sequence = "I";
              POL.SelectedVendors = 1;
              POL.VendorFrom = 3;
              POL.VendorTo = 3;
          }),
          ::PrintINRanking);
    user.expectDone();
    const std::string page = pageText();
    for (const char* shown :
         {"Inventory Ranking Report", "Per Unit", "Actual", "Goods Sold", "Variance",
          "PIPE PIPE Plumbing 10.0000 8.0000 2.00 20.00% 18.75 200.00 150.00 50.00 25.00% 5.00%",
          "SPARE SPARE - None - 0.00% 0.00 0.00% 0.00%", "Ranked by Gross Margin", "Fiscal Period (3)Mar"})
        EXPECT_THAT(page, HasSubstr(shown));
    EXPECT_THAT(
        exportRows(),
        ElementsAre(
            "Korvale Test Co", "Inventory Ranking Report", "", "\t\t\tPer Unit\t\t\t\tActual",
            "\t\t\tUnit\tUnit\tTarget\tTarget\tUnits\tGross\tCost of\tGross\tGross\tMargin",
            "ItemID\tDescription\tCategory\tPrice\tCost\tProfit\tMargin\tSold\tRevenue\tGoods Sold\tProfit\tMargin\t"
            "Variance",
            "PIPE\tPIPE\tPlumbing\t10.00\t8.00\t2.00\t20.00%\t18.75\t200.00\t150.00\t50.00\t25.00%\t5.00%",
            "SPARE\tSPARE\t- None -\t0.00\t0.00\t0.00\t0.00%\t0.00\t0.00\t0.00\t0.00\t0.00%\t0.00%", "",
            "Report Parameters:", "Inventory > Reports > Inventory Ranking Report", "Report Title: Ranking",
            "Ranked by Gross Margin", "Selected Items: ALL", "Fiscal Period (3)Mar", "Dates: All",
            "Inactive Items Excluded"));
}

// A margin beyond what its column holds prints the picture's overflow mark across the column,
// never a cut number.
TEST_F(PrintINRankingTest, AMarginTooWideForItsColumnPrintsTheOverflow) {
    addCostedItem("CHEAP", 0, 250000, "0");
    addPrice("CHEAP", 1, "1");
    print(rankingFormat([] {}), ::PrintINRanking);
    EXPECT_THAT(pageText(), HasSubstr("CHEAP CHEAP 1.0000 250 000.0000 -249 999.00 ####### 0.00 0.00% ########"));
    EXPECT_THAT(exportRows(),
                ::testing::Contains("CHEAP\tCHEAP\t\t1.00\t250,000.00\t-249,999.00\t########\t0.00\t0.00\t0.00\t"
                                    "0.00\t0.00%\t########"));
}

// Sort by Category: the items without one lead under "- None -", a spacer line between the
// categories, in the export an empty row.
TEST_F(PrintINRankingTest, CategoriesAreSeparatedBySpacers) {
    for (auto [id, category] : {std::pair{"B1", "Bolts"}, {"N1", "Nuts"}, {"X1", ""}})
        addItem({.id = id, .category = category});
    print(rankingFormat([] {
              POL.PartiallyReconciled = 1;
              POL.Unreconciled = 1;
          }),
          ::PrintINRanking);
    const std::vector<std::string> rows = exportRows();
    ASSERT_GE(rows.size(), 11u);
    EXPECT_THAT(
        std::vector<std::string>(rows.begin() + 6, rows.begin() + 11),
        ElementsAre(HasSubstr("X1\tX1\t- None -"), "", HasSubstr("B1\tB1\tBolts"), "", HasSubstr("N1\tN1\tNuts")));
}

// No item in the limits: nothing to print, with the reason counted on the items.
TEST_F(PrintINRankingTest, NoItemInTheLimitsHasNothingToPrint) {
    addItem({.id = "OLD", .active = false});
    user.answerMessage("Your Limits have excluded the one record!", 1);
    print(rankingFormat([] {}), ::PrintINRanking);
    user.expectDone();
}

// The browse gives a format saved without a LimitID one before printing it.
TEST_F(PrintINRankingTest, TheBrowseNumbersAFormatWithoutALimitIdBeforePrinting) {
    addItem({.id = "PIPE"});
    rankingFormat([] {});
    ASSERT_EQ(inWriteTransaction({&POLimits},
                                 [] {
                                     POL.LimitID = 0;
                                     return POLimits.put();
                                 }),
              0);
    user.in("BrowseINRankingLimits").click("?PRINT");
    user.in("BrowseINRankingLimits").click("?CLOSE");
    BrowseINRankingLimits();
    user.expectDone();
    reopenFiles();
    EXPECT_EQ(previewedPages().size(), 1u);
    POLimits.clear();
    ASSERT_EQ(POLimits.set(POLimitsRecord::KeyLimitID), 0);
    ASSERT_EQ(POLimits.next(), 0);
    EXPECT_NE(POL.LimitID.get(), 0u) << "the format was given a LimitID";
    EXPECT_EQ(POL.ReportTitle.clipped(), "Ranking");
}

}  // namespace
}  // namespace krv::test
