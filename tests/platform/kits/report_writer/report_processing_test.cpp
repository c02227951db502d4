/*
 * Drives the report writer kit's ProcessData over rows held in memory and checks the text of the
 * pages it previews. RowsReport binds ROW:Category, ROW:Item and ROW:Amount in a fresh binding
 * scope, serves rows through OpenData and FetchNext, and keeps current and previous record
 * snapshots. It turns each queued preview page into lines of text, and grouped() builds the layout
 * most tests run. Each test sets the kit's Layout and bounds, runs ProcessData, and reads
 * Response, RecordCounter, the open and close counts and the pages. The fixture points the
 * runtime's temporary folder at a fresh folder, and the messages a run shows are scripted on its
 * ScriptedUser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kits/preview/page_lines.h"
#include "platform/kits/report_writer/runtime_report.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/report.h"
#include "tests/support/report_reading.h"
#include "tests/support/scripted_user.h"

namespace krv::reportwriter {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// One record of the report's data; each of its three fields is bound by name in RowsReport's
// constructor.
struct Row {
    FixedString<10> Category;
    FixedString<10> Item;
    long Amount = 0;
};

// Builds rows from (category, item, amount) triples in the order given, so tests can list their
// data inline.
std::vector<Row> rowsOf(std::initializer_list<std::tuple<const char*, const char*, long>> values) {
    std::vector<Row> rows;
    for (const auto& [category, item, amount] : values)
        rows.push_back({FixedString<10>(category), FixedString<10>(item), amount});
    return rows;
}

// A procedure's side of the kit over rows in memory: ROW:Category, ROW:Item and ROW:Amount
// bound to the row buffer, snapshots of it, and the pages kept as text.
class RowsReport : public CRuntimeReport {
public:
    // Pushes a binding scope and binds the three names to the public row buffer before calling
    // Construct; the destructor undoes both in the opposite order, Destruct first and the scope
    // last.
    explicit RowsReport(std::vector<Row> rows) : rows_(std::move(rows)) {
        Bindings& names = Bindings::current();
        names.pushScope();
        names.bind("ROW:Category", row.Category);
        names.bind("ROW:Item", row.Item);
        names.bind("ROW:Amount", row.Amount);
        Construct();
    }
    ~RowsReport() override {
        Destruct();
        Bindings::current().popScope();
    }

    // Counts opens and rewinds to the first row, so a second ProcessData on the same object reads
    // the rows again from the start, as the session budget test does.
    bool OpenData() override {
        ++opened;
        next_ = 0;
        return true;
    }
    // Copies the next row into the bound buffer. Past the last row it sets FetchErrorCode to 33
    // and clears the buffer, and an empty row list reaches that on the first fetch.
    void FetchNext() override {
        if (next_ == rows_.size()) {
            FetchErrorCode = 33;
            row = {};
            return;
        }
        row = rows_[next_++];
        FetchErrorCode = 0;
    }
    void CloseData() override { ++closed; }
    // With unnamedPages set, installs a page naming hook that returns an empty name for every
    // page.
    void TakeReport() override {
        if (unnamedPages) Report->setPageNameHook([](long) { return std::string(); });
    }
    // Shifts the last saved record into previous_ before saving the row buffer, so
    // RestorePreviousBuffers can put back the record read before the latest one: with b2 then n1
    // saved, previous_ holds the BOLTS row that the footer "End of BOLTS" names.
    void SaveRecordBuffers() override {
        previous_ = current_;
        current_ = row;
    }
    void RestoreRecordBuffers() override { row = current_; }
    void RestorePreviousBuffers() override { row = previous_; }
    // Reads each page file named in PrintPreviewQueue into one inner vector of lines and passes
    // every line through test::singleSpaced; the expectations below are written with one space
    // between columns.
    void PreviewPages() override {
        for (const std::string& page : *PrintPreviewQueue) {
            pages.emplace_back();
            for (const std::string& line : preview::pageLinesOf(page)) pages.back().push_back(test::singleSpaced(line));
        }
    }

    // The record buffer whose fields are bound by name; FetchNext and both Restore calls overwrite
    // it.
    Row row;
    bool unnamedPages = false;  // the report's pages get no file
    // Counts of OpenData and CloseData calls, which show whether a run reached the data and
    // released it.
    int opened = 0, closed = 0;
    std::vector<std::vector<std::string>> pages;

private:
    std::vector<Row> rows_;
    std::size_t next_ = 0;
    Row current_, previous_;
};

// Builds one control at x with the given width and a height of 180, inside the 200 and 300 high
// bands of grouped(). Source fills text, field or expression according to kind, so a Total's
// column lands in expression.
ControlSpec at(ControlKind kind, int x, int width, const std::string& source = {}, std::string picture = {}) {
    ControlSpec c;
    c.kind = kind;
    c.x = x;
    c.width = width;
    c.height = 180;
    c.picture = std::move(picture);
    if (kind == ControlKind::Text)
        c.text = source;
    else if (kind == ControlKind::Field)
        c.field = source;
    else
        c.expression = source;
    return c;
}

// A total control 1000 wide with picture @n6 over the column `of`; Count passes an empty column.
ControlSpec total(TotalFunction function, TotalReset reset, int x, const std::string& of = "ROW:Amount") {
    ControlSpec c = at(ControlKind::Total, x, 1000, of, "@n6");
    c.function = function;
    c.reset = reset;
    return c;
}

// Rows grouped by category: the footer names the category that ended and totals it, the
// summary totals the report.
ReportFile grouped() {
    ReportFile r;
    // Band order matters to the tests below: index 1 is the group header and index 2 the detail
    // band, whose controls 0 and 2 are the item field and the doubled amount.
    r.bands = {
        {BandKind::PageHeader, "", 300, {at(ControlKind::Text, 500, 2000, "Rows by category")}},
        {BandKind::GroupHeader, "ROW:Category", 200, {at(ControlKind::Field, 500, 2000, "ROW:Category")}},
        {BandKind::Detail,
         "",
         200,
         {at(ControlKind::Field, 1000, 1000, "ROW:Item"), at(ControlKind::Field, 2500, 1000, "ROW:Amount", "@n6"),
          at(ControlKind::Expression, 4000, 1500, "ROW:Amount * 2", "@n6")}},
        {BandKind::GroupFooter,
         "ROW:Category",
         200,
         {at(ControlKind::Text, 500, 1000, "End of"), at(ControlKind::Field, 1500, 1000, "ROW:Category"),
          total(TotalFunction::Sum, TotalReset::Group, 2500),
          total(TotalFunction::Count, TotalReset::Group, 4000, "")}},
        {BandKind::Summary,
         "",
         200,
         {at(ControlKind::Text, 500, 1000, "All"), total(TotalFunction::Sum, TotalReset::Report, 2500),
          total(TotalFunction::Average, TotalReset::Report, 4000), total(TotalFunction::Min, TotalReset::Report, 5500),
          total(TotalFunction::Max, TotalReset::Report, 7000)}},
        {BandKind::PageFooter, "", 300, {at(ControlKind::Text, 6000, 2000, "", "pPage <<<#p")}},
    };
    return r;
}

class ReportProcessingTest : public ::testing::Test {
protected:
    // Points the runtime's temporary folder at this test's fresh folder and resets the setting
    // afterwards, so page files land inside the folder.
    ReportProcessingTest() { setTempFolder(temp.string()); }
    ~ReportProcessingTest() override { setTempFolder(""); }
    TempFolder temp{"krv-report-writer"};
    test::ScriptedUser user;
};

TEST_F(ReportProcessingTest, GroupFootersShowTheGroupThatEndedWithItsTotalsAndTheSummaryTotalsAll) {
    RowsReport kit(rowsOf({{"BOLTS", "b1", 4}, {"BOLTS", "b2", 6}, {"NAILS", "n1", 1}}));
    kit.Layout = grouped();
    kit.MaxProcessedRecords = 3;
    kit.ProcessData();
    // Response 1 is what a completed run leaves; the failing and cancelled runs below expect 2.
    EXPECT_EQ(kit.Response, 1);
    EXPECT_EQ(kit.RecordCounter, 3u);
    EXPECT_EQ(kit.opened, 1);
    EXPECT_EQ(kit.closed, 1);
    ASSERT_EQ(kit.pages.size(), 1u);
    // BOLTS sums 4+6=10 over 2 rows and NAILS 1 over 1 row. In the summary the sum is 11, the
    // average 11/3≈3.67 shows as 4 under @n6, and min and max are 1 and 6.
    EXPECT_THAT(kit.pages[0], ElementsAre("Rows by category", "BOLTS", "b1 4 8", "b2 6 12", "End of BOLTS 10 2",
                                          "NAILS", "n1 1 2", "End of NAILS 1 1", "All 11 4 1 6", "Page 1"));
}

TEST_F(ReportProcessingTest, DetailsFlowOntoNewPagesWithTheirHeaderAndFooter) {
    std::vector<Row> rows;
    rows.reserve(60);
    for (int n = 0; n < 60; ++n) rows.push_back({FixedString<10>("ALL"), FixedString<10>("i" + std::to_string(n)), n});
    RowsReport kit(rows);
    ReportFile file = grouped();
    file.paperHeight = 5000;  // room for 20 details a page
    kit.Layout = file;
    kit.ProcessData();
    // Sixty details at 20 a page, plus the group header and summary, need at least three pages,
    // and each page must start with the page header and end with its own number.
    ASSERT_GE(kit.pages.size(), 3u);
    for (std::size_t p = 0; p < kit.pages.size(); ++p) {
        EXPECT_EQ(kit.pages[p].front(), "Rows by category");
        EXPECT_EQ(kit.pages[p].back(), "Page " + std::to_string(p + 1));
    }
    // Amounts 0 to 59 sum to 1,770 and average 29.5, shown as 30; the summary sits just above the
    // last page's footer.
    EXPECT_EQ(kit.pages.back()[kit.pages.back().size() - 2], "All 1,770 30 0 59");
}

TEST_F(ReportProcessingTest, ALayoutThatDoesNotCompileOverTheBoundNamesPrintsNothing) {
    struct Case {
        std::function<void(ReportFile&)> change;
        std::string message;
    };
    // ROW:Colour is not a bound name, two cases break an expression's or the group's syntax, and a
    // y of 900 falls outside a detail band 200 high.
    const std::vector<Case> cases{
        {[](ReportFile& r) { r.bands[2].controls[0].field = "ROW:Colour"; },
         "bands[2].controls[0].field: \"ROW:Colour\" does not compile"},
        {[](ReportFile& r) { r.bands[2].controls[2].expression = "ROW:Amount * (2"; },
         "bands[2].controls[2].expression: \"ROW:Amount * (2\" does not compile"},
        {[](ReportFile& r) { r.bands[1].group = "UPPER("; }, "bands[1].group: \"UPPER(\" does not compile"},
        {[](ReportFile& r) { r.bands[2].controls[0].y = 900; }, "bands[2].controls[0].y: 900 lies outside its band"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        RowsReport kit(rowsOf({{"BOLTS", "b1", 4}}));
        kit.Layout = grouped();
        c.change(kit.Layout);
        user.answerMessage(c.message, 1);
        // Response 2 with no OpenData call shows the layout is checked before any data is read.
        kit.ProcessData();
        user.expectDone();
        EXPECT_EQ(kit.Response, 2);
        EXPECT_EQ(kit.opened, 0);
        EXPECT_TRUE(kit.pages.empty());
    }
}

TEST_F(ReportProcessingTest, PagesThatCannotBeWrittenAreReportedAndNothingIsShown) {
    RowsReport kit(rowsOf({{"BOLTS", "b1", 4}}));
    kit.Layout = grouped();
    kit.unnamedPages = true;
    // Every page name is empty, so page 1 cannot be written; the data was still opened and closed
    // once, and no preview is shown.
    user.answerMessage("the page naming hook gave no file name for page 1", 1);
    kit.ProcessData();
    user.expectDone();
    EXPECT_EQ(kit.Response, 2);
    EXPECT_EQ(kit.closed, 1);
    EXPECT_TRUE(kit.pages.empty());
}

TEST_F(ReportProcessingTest, ARunStopsWithAMessageAtItsPageLimitOrItsPageFilesBudget) {
    std::vector<Row> rows;
    rows.reserve(100);
    for (int n = 0; n < 100; ++n) rows.push_back({FixedString<10>("ALL"), FixedString<10>("i" + std::to_string(n)), n});
    ReportFile file = grouped();
    file.paperHeight = 5000;  // room for 20 details a page: 5 pages
    struct Case {
        const char* what;
        std::function<void(RowsReport&)> bound;
        std::string message;  // empty: the run prints every page
    };
    // 100 details at 20 a page make 5 pages. A limit of 3 stops as page 4 begins, 2000 bytes of
    // page files is too little, and a limit of exactly 5 shows the page bound is inclusive.
    const std::vector<Case> cases{
        {"a limit below the report's pages", [](RowsReport& k) { k.MaxPages = 3; },
         "as it began page 4: a report prints at most 3 pages"},
        {"a budget below its page files", [](RowsReport& k) { k.MaxPageFileBytes = 2000; },
         "its pages would take more than"},
        {"a limit of exactly its pages", [](RowsReport& k) { k.MaxPages = 5; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RowsReport kit(rows);
        kit.Layout = file;
        // The file name carries host folders, so the check below can see that only its last part
        // reaches the message.
        kit.FileName = "C:\\Krv\\data\\Reports\\limits.krvrpt";
        c.bound(kit);
        if (!c.message.empty()) user.answerMessage(c.message, 1);
        kit.ProcessData();
        user.expectDone();
        if (!c.message.empty()) {  // the message names the report's file, never the host's folders
            ASSERT_FALSE(user.messages().empty());
            // rfind from position 0 tests that the text starts with the file name followed by the
            // | separator.
            EXPECT_EQ(user.messages().back().request.text.rfind("limits.krvrpt|", 0), 0u)
                << user.messages().back().request.text;
        }
        EXPECT_EQ(kit.closed, 1);
        if (c.message.empty()) {
            EXPECT_EQ(kit.Response, 1);
            EXPECT_EQ(kit.pages.size(), 5u);
        } else {
            EXPECT_EQ(kit.Response, 2);
            EXPECT_LT(kit.RecordCounter, 100u) << "the run stopped where it was";
            EXPECT_TRUE(kit.pages.empty());
        }
    }
}

// The runs of one session share the budget for page files: a run whose own pages fit is
// stopped while another of the session's windows holds a finished run's pages, and runs in
// full once those are gone.
TEST_F(ReportProcessingTest, ThePageFilesBudgetCountsThePagesTheSessionsOtherRunsHold) {
    std::vector<Row> rows;
    rows.reserve(100);
    for (int n = 0; n < 100; ++n) rows.push_back({FixedString<10>("ALL"), FixedString<10>("i" + std::to_string(n)), n});
    ReportFile file = grouped();
    file.paperHeight = 5000;  // 5 pages
    RowsReport first(rows), second(rows);
    first.Layout = second.Layout = file;
    first.ProcessData();
    ASSERT_EQ(first.Response, 1);
    unsigned long long held = 0;
    // held is the size of the first run's page files. A budget of one and a half times it fits
    // pages like the first's on their own: with held at 10,000 bytes the budget is 15,000, which
    // the first run's 10,000 plus the second's would pass.
    for (const std::string& page : *first.PrintPreviewQueue) held += std::filesystem::file_size(nativePath(page));
    second.MaxPageFileBytes = held + held / 2;

    user.answerMessage("with the reports open in your other windows, their pages would take more than", 1);
    second.ProcessData();
    user.expectDone();
    EXPECT_EQ(second.Response, 2);
    EXPECT_TRUE(second.pages.empty());

    // Destructing the first kit lets go of its pages, so the same second run now fits its budget.
    first.Destruct();  // its window closed
    second.ProcessData();
    user.expectDone();
    EXPECT_EQ(second.Response, 1);
    EXPECT_EQ(second.pages.size(), 5u);
}

TEST_F(ReportProcessingTest, TheOutputBoundsComeFromTheKitsIniFileOrTheirDefaults) {
    // Points IniFile at the temp folder, which holds no ini yet, so the first kit takes the
    // defaults; the folder is reset at the end so other tests read no ini.
    IniFile::setIniFolder(modulePath(temp.string()));
    {
        RowsReport kit({});
        EXPECT_EQ(kit.MaxPages, kDefaultMaxPages);
        // The page files bound is megabytes shifted left 20 bits, so 1 MB is 1,048,576 bytes.
        EXPECT_EQ(kit.MaxPageFileBytes, kDefaultMaxPageFileMegabytes << 20);
    }
    const IniFile ini(kReportWriterIni);
    ASSERT_TRUE(ini.write("Limits", "Pages", "250"));
    ASSERT_TRUE(ini.write("Limits", "PageFilesMB", "many"));
    // Built after the writes, this kit picks up Pages but keeps the default for the non-numeric
    // PageFilesMB.
    RowsReport kit({});
    EXPECT_EQ(kit.MaxPages, 250u);
    EXPECT_EQ(kit.MaxPageFileBytes, kDefaultMaxPageFileMegabytes << 20)
        << "a value that is no number keeps the default";
    IniFile::setIniFolder("");
}

TEST_F(ReportProcessingTest, NoRecordsAndACancelledRunShowNoPages) {
    {
        // With no rows the first fetch ends the data, yet the data is still closed once, Response
        // is 2 and no page is shown.
        RowsReport kit({});
        kit.Layout = grouped();
        kit.ProcessData();
        EXPECT_EQ(kit.Response, 2);
        EXPECT_EQ(kit.closed, 1);
        EXPECT_TRUE(kit.pages.empty());
    }
    // 5000 rows keep the run going while the scripted user clicks Cancel during ProcessData and
    // confirms with 1; the counter stops short of 5000 and nothing is shown.
    std::vector<Row> rows(5000, Row{FixedString<10>("ALL"), FixedString<10>("x"), 1});
    RowsReport kit(rows);
    kit.Layout = grouped();
    user.in("ProcessData").click("?Progress:Cancel").answerMessage("Are you sure you want to cancel the report?", 1);
    kit.ProcessData();
    user.expectDone();
    EXPECT_EQ(kit.Response, 2);
    EXPECT_LT(kit.RecordCounter, 5000u);
    EXPECT_EQ(kit.closed, 1);
    EXPECT_TRUE(kit.pages.empty());
}

}  // namespace
}  // namespace krv::reportwriter
