/*
 * Tests how a report lays out its pages: overflow into new pages with header and footer repeated,
 * explicit page breaks, narrow bands placed side by side, a landscape stretch, bands taller than
 * the page, special fields, hidden controls, wrapping text, and a page that cannot be written.
 * Each test adds bands and labels to the SmallReport fixture, which has a header reading "Stock
 * Report" and a "Page:" footer. The tests then print bands, call endPage, and inspect the queued
 * pages, either as text lines or as positioned texts. TearDown removes the written pages.
 */
#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/font_metrics.h"
#include "report_fixture.h"

namespace krv::report {
namespace {

using testing::band;
using testing::label;
using testing::pageLines;
using testing::readPage;
using testing::SmallReport;

// Splits on whitespace and joins the words with single spaces, so the padding around fields such
// as the page number does not affect comparisons.
std::string squeeze(const std::string& text) {
    std::istringstream words(text);
    std::string word, result;
    while (words >> word) result += (result.empty() ? "" : " ") + word;
    return result;
}

class ReportLayout : public ::testing::Test {
protected:
    void TearDown() override { testing::removePages(small.report); }
    SmallReport small;
    Report& report = small.report;
};

TEST_F(ReportLayout, OverflowEndsThePageWithFooterAndRepeatsTheHeader) {
    std::string text;
    int detail = report.add(band(ControlType::DetailBand, "?DETAIL", 0, 0, 7500, 250));
    ReportControl line = label(detail, "", 0, 0, 7500);
    // The label reads the captured string each time it prints, so one band prints a different line
    // on each call.
    line.source = [&text] { return text; };
    report.add(line);
    for (int n = 1; n <= 70; ++n) {
        text = "Line " + std::to_string(n);
        ASSERT_TRUE(report.print(detail));
    }
    ASSERT_TRUE(report.endPage());
    // The detail area is 8000 high and each line is 250, so a page holds 32 lines. 70 lines
    // therefore fill pages of 32, 32 and 6.
    ASSERT_EQ(report.pageQueue().size(), 3u);  // 32 lines of 250 fill the 8000 of the area
    int printed = 0;
    for (std::size_t page = 0; page < 3; ++page) {
        std::vector<std::string> lines = pageLines(report, page);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines.front(), "Stock Report");
        // Each page's first line is the header and its last line is the footer, which carries the
        // page number.
        EXPECT_EQ(squeeze(lines.back()), "Page: " + std::to_string(page + 1));
        int expected = page < 2 ? 32 : 6;
        // Subtracting 2 removes the header and footer lines from the count.
        EXPECT_EQ(static_cast<int>(lines.size()) - 2, expected) << "page " << page + 1;
        for (std::size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i], "Line " + std::to_string(++printed));
    }
    // endPage closes the last page, so no page stays open afterwards.
    EXPECT_FALSE(report.pageOpen());
    // An area reaching below the footer's top still ends its pages above the footer.
    report.detailArea().height = 9000;
    for (int n = 1; n <= 33; ++n) ASSERT_TRUE(report.print(detail));
    ASSERT_TRUE(report.endPage());
    ASSERT_EQ(report.pageQueue().size(), 5u);  // 32 lines end at 9500, the 33rd would reach 9750
    // The 33rd line goes alone onto the fifth page, which holds the header, that line and the
    // footer.
    EXPECT_EQ(pageLines(report, 4).size(), 3u);
    EXPECT_TRUE(report.endPage());  // ending again adds nothing
    EXPECT_EQ(report.pageQueue().size(), 5u);
}

TEST_F(ReportLayout, PageBreakBandStartsANewPageAndLeavesNoEmptyPageAtTheEnd) {
    int detail = small.addDetail("?DETAIL", 7500, 250, "Item");
    int pageBreak = report.add(band(ControlType::BreakBand, "?PAGEBREAK", 0, 0, 7500, 0));
    // Nothing has been printed yet, so this break opens no page.
    report.print(pageBreak);  // nothing printed yet: no page
    for (int n = 0; n < 3; ++n) report.print(detail);
    report.print(pageBreak);
    for (int n = 0; n < 2; ++n) report.print(detail);
    // A break after the last detail opens no trailing page, because nothing follows it.
    report.print(pageBreak);
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 2u);
    // Each count adds 2 for the header and footer lines.
    EXPECT_EQ(pageLines(report, 0).size(), 3u + 2u);
    EXPECT_EQ(pageLines(report, 1).size(), 2u + 2u);
    EXPECT_EQ(squeeze(pageLines(report, 1).back()), "Page: 2");
}

TEST_F(ReportLayout, NarrowDetailBandsFlowAcrossTheLine) {
    // Widths add up across the line from x 500. 2448 plus three bands of 1625 ends at 7823, which
    // is within 500 + 7500. A fourth band would end at 9448, so "Area D" moves down one band
    // height to y 1700.
    int location = small.addDetail("?AREAHEADER", 2448, 200, "Main Yard");
    int area = report.add(band(ControlType::DetailBand, "?AREADETAIL", 0, 0, 1625, 200));
    std::string areaId;
    ReportControl id = label(area, "", 0, 0, 1625);
    id.source = [&areaId] { return areaId; };
    report.add(id);
    report.print(location);
    for (char letter : std::string("ABCD")) {
        areaId = std::string("Area ") + letter;
        report.print(area);
    }
    report.endPage();
    std::vector<metafile::PageText> texts = metafile::pageTexts(readPage(report, 0));
    auto at = [&texts](const std::string& text) {
        auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text == text; });
        EXPECT_NE(found, texts.end()) << text;
        // A text that is not found yields (-1, -1), so only the EXPECT inside the lambda reports
        // it.
        return found == texts.end() ? std::pair{-1, -1} : std::pair{found->x, found->y};
    };
    EXPECT_EQ(at("Main Yard"), (std::pair{500, 1500}));
    EXPECT_EQ(at("Area A"), (std::pair{500 + 2448, 1500}));
    EXPECT_EQ(at("Area B"), (std::pair{500 + 2448 + 1625, 1500}));
    EXPECT_EQ(at("Area C"), (std::pair{500 + 2448 + 2 * 1625, 1500}));
    EXPECT_EQ(at("Area D"), (std::pair{500, 1700}));
}

TEST_F(ReportLayout, LandscapeStretchKeepsTwoItemBandsPerLineAndTheFooterOnThePage) {
    int item = small.addDetail("?INDETAIL", 3750, 250, "Item");
    // The stretch a landscape format applies before anything prints.
    report.setProperty(kPropLandscape, 1);
    // Landscape widens the area from 7500 to 10000 and shortens it from 8000 to 5500. The footer
    // moves up by the same 2500.
    report.detailArea().width += 2500;
    report.detailArea().height -= 2500;
    int headerX = report.control(small.header).x;
    // The header's x is saved and set to 0 around the scaling loop, and then restored, so the
    // header keeps its place.
    report.control(small.header).x = 0;
    report.control(small.footer).y -= 2500;
    for (int n = 1; n <= report.controlCount(); ++n) {
        ReportControl& control = report.control(n);
        control.x = static_cast<int>(control.x * 1.3);
        // Widths of 10 or less are left unscaled. Every wider control, such as a 3750 item, grows
        // by 1.3 to 4875.
        if (control.width > 10) control.width = static_cast<int>(control.width * 1.3);
    }
    report.control(small.header).x = headerX;

    // Two 4875-wide items (9750) fit in 10000, and 5500 / 250 gives 22 lines. That makes 44 items
    // on the first page and puts the 45th on a second page.
    for (int n = 0; n < 45; ++n) report.print(item);  // 22 lines of two fit in 5500
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 2u);
    metafile::Metafile first = readPage(report, 0);
    // The first page's bounds come out as 11000 by 8500.
    EXPECT_EQ(first.box, (metafile::Rect{0, 0, 11000, 8500}));
    std::vector<metafile::PageText> texts = metafile::pageTexts(first);
    std::vector<metafile::PageText> items;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(items), [](const auto& t) { return t.text == "Item"; });
    ASSERT_EQ(items.size(), 44u);
    EXPECT_EQ(items[0].x, 500);
    EXPECT_EQ(items[1].x, 500 + 4875);
    EXPECT_EQ(items[1].y, items[0].y);
    // The 44th item is on the 22nd line, at 1500 + 21 * 250 = 6750.
    EXPECT_EQ(items[43].y, 1500 + 21 * 250);
    auto page = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Page:"; });
    ASSERT_NE(page, texts.end());
    EXPECT_EQ(page->x, 650);
    EXPECT_EQ(page->y, 7125);
    auto title = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Stock Report"; });
    ASSERT_NE(title, texts.end());
    EXPECT_EQ(title->x, 500);  // the header band keeps its place
    EXPECT_EQ(pageLines(report, 1).size(), 3u);  // header, the 45th item, footer
}

TEST_F(ReportLayout, ABandTallerThanThePagePrintsClippedOnAFreshPage) {
    int detail = small.addDetail("?DETAIL", 7500, 250, "Before");
    // At 9000 high the band is taller than the 8000 area. Each print of it takes a fresh page of
    // its own, and the label at 8500 is clipped away.
    int tall = report.add(band(ControlType::DetailBand, "?TALL", 0, 0, 7500, 9000));
    report.add(label(tall, "Top of tall band", 0, 0, 7500));
    report.add(label(tall, "Beyond the area", 0, 8500, 7500));
    report.print(detail);
    report.print(tall);
    report.print(tall);
    report.print(detail);
    report.endPage();
    // Page one holds "Before", pages two and three hold one tall band each, and page four holds
    // the final "Before".
    ASSERT_EQ(report.pageQueue().size(), 4u);
    EXPECT_EQ(pageLines(report, 0)[1], "Before");
    for (std::size_t page : {1u, 2u}) {
        std::vector<std::string> lines = pageLines(report, page);
        // Three lines are the header, "Top of tall band" and the footer. The clipped "Beyond the
        // area" label does not appear.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[1], "Top of tall band");
    }
    EXPECT_EQ(pageLines(report, 3)[1], "Before");
}

TEST_F(ReportLayout, PageNumberRunDateAndTimeUseTheirPictures) {
    FakeClock fake(dateFromCivil(2026, 12, 14), timeFromClock(17, 20, 0));
    ScopedClock scoped(fake);
    // Adds a special field to the header band at y 300, with its own display picture, so it
    // repeats on every page.
    auto special = [&](Special kind, const char* picture, int x) {
        ReportControl control = label(small.header, "", x, 300, 1500);
        control.special = kind;
        control.picture = picture;
        report.add(control);
    };
    special(Special::RunDate, "@d1", 0);
    special(Special::RunTime, "@t3", 2000);
    special(Special::PageNumber, "pPage: <<<#p", 4000);
    // A band 5000 high lets only one fit in the 8000 area, so the two prints make two pages.
    int detail = small.addDetail("?DETAIL", 7500, 5000, "Block");
    report.print(detail);
    // The clock moves on 90 minutes between the pages, but both pages show the time the report
    // started.
    fake.advance(std::int64_t{90} * 60 * 1000);  // the run time stays the time the report started
    report.print(detail);
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 2u);
    // The header's second line joins the three special fields from left to right.
    EXPECT_EQ(squeeze(pageLines(report, 0)[1]), "12/14/2026 5:20PM Page: 1");
    EXPECT_EQ(squeeze(pageLines(report, 1)[1]), "12/14/2026 5:20PM Page: 2");
}

TEST_F(ReportLayout, HiddenControlsAndGroupsDoNotPrint) {
    int detail = report.add(band(ControlType::DetailBand, "?DETAIL", 0, 0, 7500, 250));
    report.add(label(detail, "Item", 0, 0, 1000));
    // The group sits inside the detail band, and its labels are positioned relative to it.
    ReportControl group = band(ControlType::Group, "?HEADINGSGROUP", 0, 0, 7500, 250);
    group.parent = detail;
    int headings = report.add(group);
    report.add(label(headings, "On Hand", 2000, 0, 1000));
    ReportControl cost = label(headings, "Cost", 4000, 0, 1000);
    cost.useName = "?COST";
    int costNumber = report.add(cost);

    // The lowercase name still finds the group, so the name lookup ignores case. Hiding the group
    // also hides both labels inside it.
    report.hide(report.number("?headingsgroup"));
    report.print(detail);
    report.unhide(headings);
    report.hide(costNumber);
    // With the group shown again, hiding "Cost" leaves only "On Hand" beside "Item".
    report.print(detail);
    report.unhide(costNumber);
    report.control(costNumber).x = 3000;
    // Moving the label and changing its text take effect on the next print. The x of 3000 is
    // printed at 3500 on the page.
    report.setText(costNumber, "Latest Cost");
    report.print(detail);
    report.endPage();
    std::vector<std::string> lines = pageLines(report, 0);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[1], "Item");
    EXPECT_EQ(lines[2], "Item On Hand");
    EXPECT_EQ(lines[3], "Item On Hand Latest Cost");
    auto texts = metafile::pageTexts(readPage(report, 0));
    EXPECT_EQ(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Latest Cost" && t.x == 3500; }), 1);
}

TEST_F(ReportLayout, WrappingTextGrowsItsBand) {
    int detail = report.add(band(ControlType::DetailBand, "?DETAIL", 0, 0, 7500, 200));
    // The text control is 1500 wide and 170 high, inside a band 200 high.
    ReportControl description = label(detail, "", 1000, 0, 1500, 170);
    description.type = ControlType::Text;
    description.text = "Galvanised steel pipe, threaded both ends, with two couplings";
    report.add(description);
    int after = small.addDetail("?NEXT", 7500, 200, "Next line");
    int grown = report.printedHeight(detail);
    int step = lineHeight(description.font);
    std::size_t lineCount = wrapText(description.font, description.text, 1500).size();
    ASSERT_GT(lineCount, 1u);
    // The band grows by the wrapped text's extra height over the control's own 170. For example, 3
    // lines of step 60 give 200 + 180 - 170 = 210.
    EXPECT_EQ(grown, 200 + static_cast<int>(lineCount) * step - 170);
    report.print(detail);
    report.print(after);
    report.endPage();
    auto texts = metafile::pageTexts(readPage(report, 0));
    auto next = std::find_if(texts.begin(), texts.end(), [](const auto& t) { return t.text == "Next line"; });
    ASSERT_NE(next, texts.end());
    // The next band starts where the grown band ends.
    EXPECT_EQ(next->y, 1500 + grown);
    std::string joined;
    for (const auto& t : texts)
        if (t.x == 1500 && t.y >= 1500 && t.y < 1500 + grown) joined += (joined.empty() ? "" : " ") + t.text;
    EXPECT_EQ(joined, description.text);
    for (const auto& t : texts) {
        if (t.x == 1500) {
            EXPECT_LE(textWidth(description.font, t.text), 1500) << t.text;
        }
    }
}

// The pages made before a page that cannot be written are not the whole report: it stops
// there, and whatever is printed after it answers the same failure.
TEST_F(ReportLayout, APageThatCannotBeWrittenStopsTheReport) {
    // Blocks are 4000 high, so two fill page one and the third print has to end that page.
    int detail = small.addDetail("?DETAIL", 7500, 4000, "Block");
    std::string folder = report.temporaryFolder();
    ASSERT_FALSE(folder.empty());
    report.setPageNameHook([&](long page) {
        // The hook names page 1 inside a folder that does not exist, so writing that page fails.
        return page == 1 ? std::string("/nonexistent-folder/page.wmf") : folder + "\\second.wmf";
    });
    clearError();
    report.print(detail);
    report.print(detail);
    // The failed write is reported through the print that caused the page to end.
    EXPECT_FALSE(report.print(detail));  // page 1 ends here and cannot be written
    EXPECT_EQ(errorCode(), errors::fileSystemError);
    EXPECT_NE(threadError().driverMessage.find("/nonexistent-folder/page.wmf"), std::string::npos);
    ASSERT_TRUE(report.pageFailure().has_value());
    // The recorded page failure keeps the operating system's own message.
    EXPECT_NE(report.pageFailure()->driverMessage.find("No such file or directory"), std::string::npos);

    clearError();
    // Once a page is lost, every later print and endPage answers the same failure, even after the
    // error is cleared.
    EXPECT_FALSE(report.print(detail));
    EXPECT_FALSE(report.endPage());
    EXPECT_NE(threadError().driverMessage.find("/nonexistent-folder/page.wmf"), std::string::npos);
    EXPECT_EQ(report.pageNumber(), 1) << "no page is begun after the lost one";
    // The queue stays empty, so none of the report is treated as complete.
    EXPECT_TRUE(report.pageQueue().empty());
}

}  // namespace
}  // namespace krv::report
