/*
 * Checks the item reorder report end to end. A fixture seeds six items. Each test stores a report
 * format through addFormat, with limits set by a lambda, and runs PrintINReorder on that format's
 * id. It then reads back the export rows, the previewed pages, a recorded printer job or the user
 * messages. The helper listed reduces an export to the text before the first tab of each detail
 * row. Answers to messages and key presses are queued on user before the print that raises them.
 */
#include "reports/stock/print_in_reorder.h"

#include "platform/runtime/ui/keys.h"
#include "tests/reports/report_formats_fixture.h"
#include "tests/support/raw_sql.h"
#include "tests/support/recording_printer.h"

namespace krv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::Not;

class PrintINReorderTest : public ReportFormatsTest {
protected:
    // The seed covers each reorder case: BOLT has 5 + 3 = 8, below 10, so it needs 2. CABLE's 5 +
    // 5 = 10 is not below 10. DRILL's -4 is below 2. GLUE's reorder level is 0. PIPE is inactive.
    // tape has a lower-case id and category, which sort after every upper-case bound.
    PrintINReorderTest() {
        addItem({.id = "BOLT", .onHand = "5", .onOrder = "3", .reorderLevel = "10", .category = "HARDWARE",
                 .description = "Hex bolt"});
        addItem({.id = "CABLE", .onHand = "5", .onOrder = "5", .reorderLevel = "10", .category = "ELECTRIC"});
        addItem({.id = "DRILL", .onHand = "-4", .reorderLevel = "2", .category = "TOOLS"});
        addItem({.id = "GLUE", .onHand = "0", .reorderLevel = "0", .category = "HARDWARE"});
        addItem({.id = "PIPE", .onHand = "1", .reorderLevel = "6", .category = "PLUMBING", .active = false});
        addItem({.id = "tape", .onHand = "1", .reorderLevel = "3", .category = "hardware"});
    }

    // The detail rows exported for the format `fill` sets (the four heading rows dropped).
    std::vector<std::string> listed(const std::function<void()>& fill) {
        // The global queue is freed before each print, so each call in the case loop starts from
        // it empty.
        GLO.RXQUEUE.free();
        print(addFormat(reorder, "Reorder", fill), PrintINReorder);
        std::vector<std::string> rows = exportRows();
        // Five rows come before the details, as the export test shows: company, title, a blank row
        // and two heading lines. Fewer than five return an empty list rather than stepping past
        // end().
        if (rows.size() < 5) return {};
        std::vector<std::string> items;
        // Each later row is cut at its first tab, so "BOLT\tHex bolt\t..." gives "BOLT"; a row
        // with no tab is kept whole.
        for (auto row = rows.begin() + 5; row != rows.end(); ++row) items.push_back(row->substr(0, row->find('\t')));
        return items;
    }
};

// An item is listed exactly when it has a reorder point and its on-hand plus on-order lies
// below it; the limits narrow that, and an open end holds every id and category.
TEST_F(PrintINReorderTest, ListsTheItemsBelowTheirReorderPointWithinTheLimits) {
    // Each case holds a name for SCOPED_TRACE, a lambda that sets the POL limits, and the ids
    // expected in order.
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases{
        {"all active items, a lower-case id among them", [] {}, {"BOLT", "DRILL", "tape"}},
        {"inactive items too", [] { POL.Unreconciled = 1; }, {"BOLT", "DRILL", "PIPE", "tape"}},
        {"a range that is not selected holds everything",
         [] { POL.POFrom = "C"; POL.POTo = "D"; }, {"BOLT", "DRILL", "tape"}},
        {"an item range", [] { POL.SelectedPONumbers = 1; POL.POFrom = "C"; POL.POTo = "E"; }, {"DRILL"}},
        {"a blank To has no bound", [] { POL.SelectedPONumbers = 1; POL.POFrom = "C"; }, {"DRILL", "tape"}},
        {"a category range", [] { POL.SelectedCat = 1; POL.CatFrom = "HARDWARE"; POL.CatTo = "TOOLS"; },
         {"BOLT", "DRILL"}},
        {"a category range with a blank To",
         [] { POL.SelectedCat = 1; POL.CatFrom = "I"; }, {"DRILL", "tape"}},
        {"a category From after its To", [] { POL.SelectedCat = 1; POL.CatFrom = "TOOLS"; POL.CatTo = "A"; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the case expecting nothing queues the answer to the limits message; 6 equals the
        // number of items the fixture seeds.
        if (c.items.empty()) user.answerMessage("Your Limits have excluded all 6 records!", 1);
        EXPECT_THAT(listed(c.fill), ElementsAreArray(c.items));
    }
}

TEST_F(PrintINReorderTest, PrintsOnePageAndItsExportRowsWithTheParameterLines) {
    // The preview is scripted to press Export when it is shown.
    previewer.press(preview::PreviewButton::Export);
    // Items from A with a blank To and category HARDWARE to HARDWARE leave only BOLT, since tape's
    // "hardware" sorts after "HARDWARE".
    print(addFormat(reorder, "Weekly reorder",
                    [] {
                        POL.SelectedPONumbers = 1;
                        POL.POFrom = "A";
                        POL.SelectedCat = 1;
                        POL.CatFrom = "HARDWARE";
                        POL.CatTo = "HARDWARE";
                    }),
          PrintINReorder);
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_EQ(previewer.calls()[0].arguments.numbers, (std::array<long, 3>{1, 0, 1})) << "no text file";
    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 1u);
    const std::string page = ::testing::PrintToString(pages[0]);
    for (const char* shown : {"Item Reorder Report", "Korvale Test Co", "Reorder Point", "Hex bolt",
                              "Inventory > Reports > Item Reorder Report", "Report Title: Weekly reorder",
                              "Selected Items: A TO", "Selected Category: HARDWARE", "Inactive Items Excluded"})
        EXPECT_THAT(page, HasSubstr(shown));
    // Needed is the reorder point less on hand plus on order: 10 - (5 + 3) = 2. The reorder point
    // has two decimals and the quantities four. A blank To prints as "A TO" and equal bounds print
    // once.
    EXPECT_THAT(exportRows(),
                ElementsAre("Korvale Test Co", "Item Reorder Report", "",
                            "\t\tUnit of\tQuantity\tQuantity\tTotal\tMinimum\tQuantity",
                            "Item ID\tDescription\tMeasure\tOn Hand\tOn Order\tQuantity\tReorder Point\tNeeded",
                            "BOLT\tHex bolt\tEA\t5.0000\t3.0000\t8.0000\t10.00\t2.0000", "", "Report Parameters:",
                            "Inventory > Reports > Item Reorder Report", "Report Title: Weekly reorder",
                            "Selected Items: A TO", "Selected Category: HARDWARE", "Inactive Items Excluded"));
}

TEST_F(PrintINReorderTest, ANegativeOnHandNeedsMoreThanTheReorderPoint) {
    (void)listed([] {});
    const std::vector<std::string> rows = exportRows();
    // 2 - (-4 + 0) = 6, so a negative on hand raises the quantity needed above the reorder point.
    EXPECT_THAT(rows, Contains("DRILL\tDRILL\tEA\t-4.0000\t0.0000\t-4.0000\t2.00\t6.0000"));
}

// An on-hand too wide for its field is never taken for none nor for plenty: the item is
// listed with the overflow mark in the figures that depend on it.
TEST_F(PrintINReorderTest, AnOverflowedOnHandIsListedWithTheOverflowMark) {
    // A 15-digit on hand is written straight to the table, wider than the report's field.
    runSql(folder, "UPDATE INMaster SET OnHand = '123456789012345' WHERE ItemID = 'CABLE'");
    // CABLE, unlisted at 5 + 5 = 10, now appears in id order between BOLT and DRILL.
    EXPECT_THAT(listed([] {}), ElementsAre("BOLT", "CABLE", "DRILL", "tape"));
    // The export's overflow mark is 19 '#'. On hand, total and needed carry it, while on order
    // 5.0000 and the reorder point 10.00 print as usual.
    const std::string overflow(19, '#');
    EXPECT_THAT(exportRows(),
                Contains("CABLE\tCABLE\tEA\t" + overflow + "\t5.0000\t" + overflow + "\t10.00\t" + overflow));
}

TEST_F(PrintINReorderTest, AFilterNamingNoFormatPrintsNothing) {
    // A format exists, yet id 999 names none.
    addFormat(reorder, "Kept");
    // The limits answer is queued in advance. The test then requires no preview and a last message
    // titled "Nothing to Print...".
    user.answerMessage("Your Limits have excluded all 6 records!", 1);
    print(999, PrintINReorder);
    user.expectDone();
    EXPECT_TRUE(previewer.calls().empty());
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().request.title, "Nothing to Print...");
}

// A direct print is one job named after the report's procedure.
TEST_F(PrintINReorderTest, ADirectPrintIsAJobNamedAfterTheReport) {
    // Zero sends the report to the printer rather than the previewer.
    GLO.PRINTPREVIEW = 0;
    // RecordingPrinter captures the job name and the printed text while it lives.
    RecordingPrinter printer;
    print(addFormat(reorder, "Reorder"), PrintINReorder);
    user.expectDone();
    EXPECT_EQ(printer.job, "PrintINReorder");
    EXPECT_NE(printer.text.find("Hex bolt"), std::string::npos);
}

// Printed directly, a format that prints nothing, and a filter naming no format, say the
// direct print's own note, not the preview's reason.
TEST_F(PrintINReorderTest, ADirectPrintOfNothingSaysNothingToPrint) {
    GLO.PRINTPREVIEW = 0;
    // NONE to NONE matches no seeded id, so this format prints nothing.
    const std::uint32_t none = addFormat(reorder, "None", [] {
        POL.SelectedPONumbers = 1;
        POL.POFrom = "NONE";
        POL.POTo = "NONE";
    });
    // A format that selects nothing and an id with no format must both give the same note.
    for (std::uint32_t limitId : {none, 999u}) {
        SCOPED_TRACE(limitId);
        user.answerMessage("Nothing to Print.", 1);
        print(limitId, PrintINReorder);
        user.expectDone();
        ASSERT_FALSE(user.messages().empty());
        EXPECT_EQ(user.messages().back().request.title, "NOTE...");
        EXPECT_EQ(user.messages().back().request.text, "Nothing to Print.");
    }
    EXPECT_TRUE(previewer.calls().empty());
}

// The items are read inside one step of the run; the progress window still answers Esc
// there, and the pages made so far can be previewed.
TEST_F(PrintINReorderTest, EscWhileTheItemsAreReadOffersThePagesMadeSoFar) {
    // Adds 400 items, ITEM1000 to ITEM1399, each with a reorder level of 1. With BOLT, DRILL and
    // tape, a full run would list 403, the bound checked below.
    for (int n = 0; n < 400; ++n) {
        const std::string id = "ITEM" + std::to_string(1000 + n);
        addItem({.id = id.c_str(), .reorderLevel = "1"});
    }
    // Esc is pressed in the PrintINReorder window after three ticks. The two answers confirm the
    // cancel and accept the preview of the pages made so far.
    user.in("PrintINReorder").waitTicks(3).press(ui::key::esc);
    user.answerMessage("Are you sure you want to CANCEL this Report?", 1);
    user.answerMessage("Preview Report generated so far?", 1);
    const std::vector<std::string> items = listed([] {});
    user.expectDone();
    ASSERT_EQ(previewer.calls().size(), 1u);
    EXPECT_FALSE(items.empty());
    EXPECT_LT(items.size(), 403u) << "the run stopped before its last item";
}

}  // namespace
}  // namespace krv::test
