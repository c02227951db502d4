/*
 * Prints bill-of-materials formats over small bundle trees and checks the rows, pages and export
 * that come out. ItemScopeTest builds a five-level item tree and prints the item scope for a
 * range, expanded or contracted, and also from the item form. JobScopeTest budgets a job's cost
 * codes against a bundle with a repeated member and prints the job scope in detail and summary
 * forms, under range, inactive and category limits. Each test stores a format through
 * addBomFormat, whose lambda fills POL, and hands the returned id to printed(), which gives the
 * rows; pageText() and exportRows() are read after that print. RecordedPages and TextBoxPreviewer
 * take the place of the pages and the previewer to catch what the report asks of them.
 */
#include <gmock/gmock.h>

#include <map>
#include <string>

#include "frame/neighbour_services.h"
#include "items/bundle_tree.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/font_metrics.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "reports/bom/job_scope.h"
#include "tests/reports/bom/bom_fixture.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A bundle five levels deep: TOP holds two L1 and a part; each level's bundle holds the next,
// L4 holds three leaves at 10.00.
class ItemScopeTest : public BomTest {
protected:
    ItemScopeTest() {
        for (const char* bundle : {"L1", "L2", "L3", "L4", "TOP"}) addBomItem({.id = bundle, .kind = "B"});
        addBomItem({.id = "LEAF", .defaultPrice = "10"});
        addBomItem({.id = "PART", .defaultPrice = "5"});
        // TOP's two L1 multiply down the chain, so LEAF's 3 per L4 becomes 6 under TOP and each
        // bundle line shows 2.
        addMember("TOP", "L1", 2);
        addMember("TOP", "PART", 1);
        addMember("L1", "L2", 1);
        addMember("L2", "L3", 1);
        addMember("L3", "L4", 1);
        addMember("L4", "LEAF", 3);
    }

    // Stores an item-scope format over the items from..to and returns its id. SelectedPONumbers 1
    // makes it a range, and FullyReconciled carries the expand flag.
    static std::uint32_t scopeOf(const char* from, const char* to, bool expanded) {
        return addBomFormat("Scope", [=] {
            POL.Sequence = "2";
            POL.SelectedPONumbers = 1;
            POL.POFrom = from;
            POL.POTo = to;
            POL.FullyReconciled = expanded ? 1 : 0;
        });
    }
};

TEST_F(ItemScopeTest, PrintsTheTreeFiveLevelsDeepWithRolledUpCostsExpandedOrContracted) {
    GLO.GLOBALREPORTLIMIT = 42;   // a list of formats opened for one favourite
    // L4 costs 3 × 10 = 30, and each bundle above holds one of the next, so every level rolls up
    // to 30.0000 a unit and 2 × 30 = 60.00. The total, 65.00, is L1's 60 plus PART's 5, not the
    // sum of every row printed.
    EXPECT_THAT(printed(scopeOf("TOP", "TOP", true)),
                ElementsAre("(TOP) TOP desc", "\tL1 desc\tL1\t\t\tEA\t2.00\t30.0000\t60.00",
                            "\tL2 desc\tL2\t\t\tEA\t2.00\t30.0000\t60.00", "\tL3 desc\tL3\t\t\tEA\t2.00\t30.0000\t60.00",
                            "\tL4 desc\tL4\t\t\tEA\t2.00\t30.0000\t60.00",
                            "\tLEAF desc\tLEAF\t\t\tEA\t6.00\t10.0000\t60.00",
                            "\tPART desc\tPART\t\t\tEA\t1.00\t5.0000\t5.00", "\t\t\t\t\t\t\t\t65.00"));
    EXPECT_THAT(pageText(), HasSubstr("Project Final Assembly Bill of Materials"));
    EXPECT_THAT(pageText(), HasSubstr("Item (TOP) TOP desc"));
    EXPECT_EQ(GLO.GLOBALREPORTLIMIT, 42) << "the favourite outlives the expand flag";

    // Contracted, only TOP's own members print, with the same rolled-up costs and total.
    EXPECT_THAT(printed(scopeOf("TOP", "TOP", false)),
                ElementsAre("(TOP) TOP desc", "\tL1 desc\tL1\t\t\tEA\t2.00\t30.0000\t60.00",
                            "\tPART desc\tPART\t\t\tEA\t1.00\t5.0000\t5.00", "\t\t\t\t\t\t\t\t65.00"));
}

TEST_F(ItemScopeTest, EachItemOfTheSelectionHasAPageOfItsOwn) {
    // L3 to LEAF holds L3, L4 and LEAF, in that order, but not PART or TOP. L4 under L3 is 1 at
    // 30.00, and LEAF, which holds nothing, prints only its header and a 0.00 total.
    const std::vector<std::string> rows = printed(scopeOf("L3", "LEAF", true));
    EXPECT_THAT(rows, ElementsAre("(L3) L3 desc", "\tL4 desc\tL4\t\t\tEA\t1.00\t30.0000\t30.00",
                                  "\tLEAF desc\tLEAF\t\t\tEA\t3.00\t10.0000\t30.00", "\t\t\t\t\t\t\t\t30.00",
                                  "(L4) L4 desc", "\tLEAF desc\tLEAF\t\t\tEA\t3.00\t10.0000\t30.00",
                                  "\t\t\t\t\t\t\t\t30.00", "(LEAF) LEAF desc", "\t\t\t\t\t\t\t\t0.00"));
    // There is one preview page per selected item, and the third is LEAF's.
    const auto pages = previewedPages();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_THAT(::testing::PrintToString(pages[2]), HasSubstr("Item (LEAF) LEAF desc"));
}

// From the item form the tree is the one the form lists, whatever the format's title.
TEST_F(ItemScopeTest, TheItemFormPrintsTheTreeItListsUnderItsOwnMenuLine) {
    // Loads TOP into the item record, as the item form would hold it.
    INM.ItemID = "TOP";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    GLO.GLOBALREPORTLIMIT = 0;
    BUILDSOURCEQ();   // contracted, as the form's list might show it
    reopenBomFiles();
    // This format asks for every level, yet the print is expected to follow the contracted list
    // built above.
    const std::uint32_t limitId = scopeOf("TOP", "TOP", true);
    GLO.RXQUEUE.free();
    // REPORTFILTER names the format by its id. The title dialog's OK is scripted before the print
    // that asks for it.
    GLO.REPORTFILTER = std::to_string(limitId);
    user.in("GetUserReportTitle").click("?OK");
    printItemFormBillOfMaterials(true);
    // expectDone checks that every scripted step was taken.
    user.expectDone();
    const std::vector<std::string> rows = exportRows();
    // Four export rows come before the tree, so row 4 is TOP's header, rows 5 and 6 are L1 and
    // PART, and row 7 is the 65.00 total.
    ASSERT_EQ(rows.size(), 8u) << "the form's contracted tree, though the format asks for every level";
    EXPECT_EQ(rows[5], "\tL1 desc\tL1\t\t\tEA\t2.00\t30.0000\t60.00");
    EXPECT_EQ(rows[6], "\tPART desc\tPART\t\t\tEA\t1.00\t5.0000\t5.00");
    EXPECT_THAT(pageText(), HasSubstr("Inventory > Maintain Item Price File > Assembly Tab"));
}

// J1 budgets two of KIT3 (three A at 1.00 and SUB twice, four and one of it, each five C at
// 2.00), a labour code without item and ten pipes.
class JobScopeTest : public BomTest {
protected:
    JobScopeTest() {
        addBomItem({.id = "A", .defaultPrice = "1"});
        addBomItem({.id = "C", .defaultPrice = "2"});
        addBomItem({.id = "KIT3", .kind = "B"});
        addBomItem({.id = "PIPE", .defaultPrice = "3"});
        addBomItem({.id = "SUB", .kind = "B"});
        addMember("KIT3", "SUB", 4);
        addMember("KIT3", "A", 3);
        // SUB is listed twice under KIT3, 4 and 1, and each occurrence is printed as its own group
        // rather than merged into five.
        addMember("KIT3", "SUB", 1);
        addMember("SUB", "C", 5);
        addJob("J1", "Tower");
        addCostCode("J1", "100-M", "KIT3", "2", "500");
        // A cost code without an item carries only its budget.
        addCostCode("J1", "200-L", "", "0", "300");
        addCostCode("J1", "300-M", "PIPE", "10", "40");
    }

    // Stores a J1 job-scope format in which FullyReconciled picks detail (1) or summary (0).
    // more() runs last, so a test can override any field, JobFrom included.
    static std::uint32_t jobFormat(bool detailed, const std::function<void()>& more = [] {}) {
        return addBomFormat("Job", [&] {
            POL.Sequence = "3";
            POL.JobFrom = "J1";
            POL.FullyReconciled = detailed ? 1 : 0;
            more();
        });
    }
};

TEST_F(JobScopeTest, DetailFormMultipliesQuantitiesDownTheTreeExactlyWithBudgetsAndTotals) {
    // Quantities multiply down the tree: A is 2 kits × 3 = 6, and C under the four SUB is 2 × 4 ×
    // 5 = 40 at 2.00, giving 80.00. KIT3's total is 6 + 40 + 10 = 56 and 6 + 80 + 20 = 106, and
    // the grand total adds PIPE's 10 and 30 to reach 66 and 136. 200-L has no row here.
    EXPECT_THAT(printed(jobFormat(true)),
                ElementsAre("Job (J1) Tower", "     Cost Code: (100-M) 100-M  Item: (KIT3) KIT3 desc",
                            "\tA desc\tA\tNot Specified\t\tEA\t6.00\t1.0000\t6.00",
                            "      (SUB) SUB desc  Quantity: 4", "\tC desc\tC\tNot Specified\t\tEA\t40.00\t2.0000\t80.00",
                            "\t\t(SUB) SUB desc Total:\t\t\t\t40.00\t\t80.00", "      (SUB) SUB desc  Quantity: 1",
                            "\tC desc\tC\tNot Specified\t\tEA\t10.00\t2.0000\t20.00",
                            "\t\t(SUB) SUB desc Total:\t\t\t\t10.00\t\t20.00",
                            "\t\t(KIT3) KIT3 desc Total:\t\t\t\t56.00\t\t106.00",
                            "     Cost Code: (300-M) 300-M  Item: (PIPE) PIPE desc",
                            "\tPIPE desc\tPIPE\tNot Specified\t\tEA\t10.00\t3.0000\t30.00",
                            "\t\tJob J1 Grand Total:\t\t\t\t66.00\t\t136.00"));
    // The export's fourth row is the column heading, with the budget last.
    EXPECT_THAT(exportRows()[3], HasSubstr("\tExtended Price\tBudget"));
    const std::string text = pageText();
    // On the pages, the item-less 200-L shows its 300.00 budget, and 840.00 is the budgets 500 +
    // 300 + 40.
    for (const char* shown : {"Bill of Materials for Job (J1) Tower", "Budget", "Cost Code: (200-L) 200-L 300.00",
                              "500.00", "840.00", "Job Scope of Supply Report", "for Job (J1) Tower"})
        EXPECT_THAT(text, HasSubstr(shown));
}

TEST_F(JobScopeTest, SummaryFormGivesEachOccurrenceOfABundleItsOwnRow) {
    // Each bundle and each SUB occurrence is one row. KIT3's unit 53.0000 is 106 / 2, and a SUB
    // row's 80.00 over its 4.00 gives 20.0000. PIPE, which is no bundle, gets no row, so the grand
    // total is KIT3's 106.00.
    EXPECT_THAT(printed(jobFormat(false)),
                ElementsAre("Job (J1) Tower",
                            "     Cost Code: (100-M) 100-M  Item: (KIT3) KIT3 desc\t\t\t\t\t\t2.00\t53.0000\t106.00",
                            "      (SUB) SUB desc  Quantity: 4\t\t\t\t\t\t4.00\t20.0000\t80.00",
                            "      (SUB) SUB desc  Quantity: 1\t\t\t\t\t\t1.00\t20.0000\t20.00",
                            "\t\tJob J1 Grand Total:\t\t\t\t0.00\t\t106.00"));
}

// A range whose To is blank reaches the last item: the pipes and SUB's parts are selected,
// KIT3 and its own part are not, though the bundle's price still counts in the job's total.
TEST_F(JobScopeTest, ARangeWithABlankToSelectsEveryItemFromItsStart) {
    // From P with a blank To, neither KIT3's header nor A's line prints, and the price total of
    // 130.00 is 80 + 20 + 30, with A's 6.00 left out.
    EXPECT_THAT(printed(jobFormat(true, [] {
                    POL.SelectedPONumbers = 1;
                    POL.POFrom = "P";
                })),
                ElementsAre("Job (J1) Tower", "      (SUB) SUB desc  Quantity: 4",
                            "\tC desc\tC\tNot Specified\t\tEA\t40.00\t2.0000\t80.00",
                            "\t\t(SUB) SUB desc Total:\t\t\t\t40.00\t\t80.00", "      (SUB) SUB desc  Quantity: 1",
                            "\tC desc\tC\tNot Specified\t\tEA\t10.00\t2.0000\t20.00",
                            "\t\t(SUB) SUB desc Total:\t\t\t\t10.00\t\t20.00",
                            "     Cost Code: (300-M) 300-M  Item: (PIPE) PIPE desc",
                            "\tPIPE desc\tPIPE\tNot Specified\t\tEA\t10.00\t3.0000\t30.00",
                            "\t\tJob J1 Grand Total:\t\t\t\t66.00\t\t130.00"));
}

// The inactive and category limits the parameter lines state leave out the cost codes whose
// items they do not hold, as they leave out the bundles of the other report types.
TEST_F(JobScopeTest, TheInactiveAndCategoryLimitsItStatesLeaveCostCodesOut) {
    // PIPE is stored inactive and in category WIRE, so each case below shows, by its cost codes,
    // which limit held.
    INMaster.clear();
    INM.ItemID = "PIPE";
    ASSERT_EQ(INMaster.get(INMasterRecord::KeyItemID), 0);
    INM.Active = 0;
    INM.Category = "WIRE";
    ASSERT_EQ(INMaster.put(), 0);
    // Keeps each cost-code row up to its closing parenthesis, such as "     Cost Code: (100-M)",
    // so only the codes are compared.
    auto costCodes = [](const std::vector<std::string>& rows) {
        std::vector<std::string> codes;
        for (const std::string& row : rows)
            if (row.find("Cost Code: (") != std::string::npos) codes.push_back(row.substr(0, row.find(')') + 1));
        return codes;
    };
    const struct {
        const char* name;
        std::function<void()> fill;
        std::vector<std::string> codes;
    } cases[] = {
        {"inactive items excluded", [] { POL.Unreconciled = 0; }, {"     Cost Code: (100-M)"}},
        {"inactive items included",
         [] { POL.Unreconciled = 1; },
         {"     Cost Code: (100-M)", "     Cost Code: (300-M)"}},
        {"one category",
         [] {
             // The category case also lets inactive items in, or PIPE would be left out by its
             // inactivity before its category was tried.
             POL.Unreconciled = 1;
             POL.SelectedCat = 1;
             POL.CatFrom = "WIRE";
             POL.CatTo = "WIRE";
         },
         {"     Cost Code: (300-M)"}},
    };
    for (const auto& c : cases) {
        // Names the failing case in the test output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(costCodes(printed(jobFormat(true, c.fill))), c.codes);
    }
}

// What the job scope asks of its pages: the cost codes' summary rows come with their budget
// (and print bold), the nested bundles' rows without; the budget heading only by bundle.
class RecordedPages : public BomPages {
public:
    // Records whether the start asked for the budget column.
    void start(std::string_view, bool budget) override { calls.push_back(std::string("start ") + (budget ? "budget" : "")); }
    void showBudgetHeading(bool shown) override { calls.push_back(shown ? "budget heading" : "no budget heading"); }
    void showQuantitySubtotal(bool) override {}
    void widenDescription() override { calls.push_back("wide description"); }
    void subtitle(std::string_view) override {}
    void bundleHeader(std::string_view, const std::optional<Decimal>&, bool) override {}
    void detail(const BomLine&, bool) override {}
    void subtotal(std::string_view text, const Decimal&, const Decimal&, const std::optional<Decimal>& budget,
                  bool) override {
        // The budget is appended to two decimals only when one is passed, so a subtotal without
        // one records its bare text.
        calls.push_back(std::string(text) + (budget ? " budget " + budget->toString(2) : ""));
    }
    void grandTotal(std::string_view, const Decimal&, bool) override {}
    void summary(const BomSummaryRow& row, const std::optional<Decimal>& budget) override {
        // Summary rows are recorded by their clipped item id.
        calls.push_back(row.SQITEMID.clipped() + (budget ? " budget " + budget->toString(2) : ""));
    }
    void space() override {}
    void pageBreak() override {}
    // Always answers true, so the report runs to its end.
    bool keepGoing(long long, long long) override { return true; }
    std::vector<std::string> calls;
};

TEST_F(JobScopeTest, SummaryRowsOfCostCodesCarryTheirBudget) {
    RecordedPages pages;
    BomLimits limits;
    limits.jobId = "J1";
    // Limits with only the job set give the summary rows. The heading choice comes before start,
    // KIT3's row carries 100-M's 500.00, both SUB rows carry none, and the grand total carries
    // 840.00.
    EXPECT_FALSE(jobScopeOfSupply(pages, limits).failed());
    EXPECT_THAT(pages.calls, ElementsAre("budget heading", "start budget", "KIT3 budget 500.00", "SUB", "SUB",
                                         "Job J1 Grand Total: budget 840.00"));

    RecordedPages byComponent;
    // Sorted by component, the budget heading is turned off first and the description is widened.
    limits.sorting = BomSorting::ByComponent;
    EXPECT_FALSE(jobScopeOfSupply(byComponent, limits).failed());
    EXPECT_EQ(byComponent.calls.front(), "no budget heading");
    EXPECT_THAT(byComponent.calls, ::testing::Contains("wide description"));
}

// Keeps the box each text of the pages is cut at, by the text.
class TextBoxPreviewer : public preview::ScriptedPreviewer {
public:
    // Reads each page file the preview is given and records every text's clip rectangle under its
    // clipped text; a text printed twice keeps its last box. It then passes on to the scripted
    // previewer, so its scripted answers still apply.
    long show(const preview::PreviewArguments& arguments, preview::PreviewFlags& flags) override {
        for (const std::string& name : arguments.pages) {
            metafile::Metafile page;
            std::string error;
            EXPECT_TRUE(metafile::readMetafile(nativePath(name), page, error)) << error;
            for (const metafile::PageText& text : metafile::pageTexts(page)) boxes[clip(text.text)] = text.clip;
        }
        return ScriptedPreviewer::show(arguments, flags);
    }
    std::map<std::string, metafile::Rect> boxes;
};

// The title holds 60 characters: a job of the longest name and id gets its first 60 in the
// export and on the pages, in a box as wide as the title set in the page title's face.
TEST_F(JobScopeTest, TheTitleOfAJobWithALongNameIsItsFirstSixtyCharacters) {
    TextBoxPreviewer boxes;
    // Installed for the test's scope, so show() sees every page printed here.
    preview::ScopedPreviewer installed{boxes};
    const std::string name = "Lakeside Clinic renovation, east and west wings 2";
    addJob("J-10012345", name.c_str());
    // "Bill of Materials for Job (J-10012345) " is 39 characters and the name is 49, so the 88
    // characters are cut to 60.
    const std::string title = ("Bill of Materials for Job (J-10012345) " + name).substr(0, 60);
    printed(jobFormat(true, [] { POL.JobFrom = "J-10012345"; }));
    EXPECT_EQ(exportRows()[1], title);
    ASSERT_TRUE(boxes.boxes.contains(title));
    const metafile::Rect& box = boxes.boxes.at(title);
    // The box must be at least as wide as the 60 characters measured in bold Arial Narrow at
    // height 167.
    EXPECT_GE(box.right - box.left, report::textWidth({.face = "Arial Narrow", .height = 167, .weight = 700}, title));
}

TEST_F(JobScopeTest, AJobThatDoesNotExistPrintsOnlyAZeroTotalInTheSummary) {
    // An unknown job gives no header or cost-code rows, only a grand total of zero.
    EXPECT_THAT(printed(jobFormat(false, [] { POL.JobFrom = "NOJOB"; })),
                ElementsAre("\t\tJob NOJOB Grand Total:\t\t\t\t0.00\t\t0.00"));
}

// A line amount wider than the report's other amounts is printed and exported whole, and the
// grand total adds it as printed.
TEST_F(JobScopeTest, ALineOfTenTrillionIsPrintedAndExportedAsItIs) {
    addBomItem({.id = "TOWER", .defaultPrice = "1000000"});
    // 10,000,000 at 1,000,000 each makes a line of 10,000,000,000,000.00.
    addCostCode("J1", "400-M", "TOWER", "10000000", "0");
    const std::vector<std::string> rows = printed(jobFormat(true));
    EXPECT_THAT(rows, ::testing::Contains("\tTOWER desc\tTOWER\tNot Specified\t\tEA\t10,000,000.00\t1,000,000.0000\t"
                                          "10,000,000,000,000.00"));
    // The grand total is 66 + 10,000,000 in quantity and 136 + 10,000,000,000,000 in price.
    EXPECT_EQ(rows.back(), "\t\tJob J1 Grand Total:\t\t\t\t10,000,066.00\t\t10,000,000,000,136.00");
    const std::string text = pageText();
    EXPECT_THAT(text, HasSubstr("10,000,000,000,000.00"));
    EXPECT_THAT(text, HasSubstr("10,000,000,000,136.00"));
}

}  // namespace
}  // namespace krv::test
