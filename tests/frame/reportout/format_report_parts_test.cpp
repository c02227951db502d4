/*
 * Checks two footer and layout helpers. LandscapeStretch turns a report to landscape and rescales
 * its controls to the new width. ParameterLines keeps, prints and exports the report's parameter
 * lines. Controls are built with the add helpers, and the tests read back positions, sizes and
 * sources by control number.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frame/reportout/landscape_stretch.h"
#include "frame/reportout/parameter_lines.h"
#include "frame/reportout/report_controls.h"

namespace krv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

TEST(LandscapeStretch, WidensEveryControlButKeepsTheHeaderInPlace) {
    report::Report report;
    // The detail area starts 8000 wide and 8600 high, and landscape trades 2500 of height for
    // width, giving 10500 by 6100.
    report.detailArea() = {250, 1400, 8000, 8600};
    metafile::Font font{.face = "Arial Narrow", .height = 111};
    const int header = addBand(report, report::ControlType::HeaderBand, 250, 300, 8000, 1000);
    const int label = addLabel(report, header, 1000, 0, 2000, "Title", font);
    const int narrow = addLabel(report, header, 500, 0, 10, "", font);
    const int footer = addBand(report, report::ControlType::FooterBand, 250, 10000, 8000, 900);
    const int rule = addRule(report, footer, 0, 0, 8000);

    LandscapeStretch(report, footer);

    EXPECT_EQ(report.property(report::kPropLandscape), 1);
    EXPECT_EQ(report.detailArea().width, 10500);
    EXPECT_EQ(report.detailArea().height, 6100);
    EXPECT_EQ(report.control(header).x, 250) << "the header band keeps its place";
    // Band and label positions and widths scale by 1.3: 8000 becomes 10400, a label at 1000 moves
    // to 1300, and a width of 2000 becomes 2600.
    EXPECT_EQ(report.control(header).width, 10400);
    EXPECT_EQ(report.control(label).x, 1300);
    EXPECT_EQ(report.control(label).width, 2600);
    EXPECT_EQ(report.control(narrow).x, 650);
    EXPECT_EQ(report.control(narrow).width, 10) << "10 wide or less keeps its width";
    // The footer's x scales from 250 to 325, while the header's x stays at 250.
    EXPECT_EQ(report.control(footer).x, 325);
    EXPECT_EQ(report.control(footer).y, 7500) << "the footer rises by 2500";
    EXPECT_EQ(report.control(rule).width, 10400);
}

TEST(ParameterLines, KeepFourteenPrintTwelveAndExportNine) {
    std::vector<std::string> given;
    for (int n = 1; n <= 16; ++n) given.push_back("Line " + std::to_string(n));
    given[4] = "";   // a blank line is not exported
    given[0] = std::string(120, 'x');
    ParameterLines lines;
    lines.set(given);
    EXPECT_EQ(lines.line(1), std::string(100, 'x')) << "cut at 100 characters";
    EXPECT_EQ(lines.line(14), "Line 14");
    EXPECT_EQ(lines.exportRows(), (std::vector<std::string>{"", "Report Parameters:", std::string(100, 'x'), "Line 2",
                                                           "Line 3", "Line 4", "Line 6", "Line 7", "Line 8",
                                                           "Line 9"}));
    lines.set({"Only"});
    // Setting a shorter list replaces the earlier lines rather than keeping them.
    EXPECT_EQ(lines.line(2), "") << "lines not given are blank";

    report::Report report;
    const int footer = addBand(report, report::ControlType::FooterBand, 250, 10000, 8000, 900);
    lines.set(given);
    lines.addToFooter(report, footer, 100, {.face = "Arial Narrow", .height = 111});
    std::vector<std::string> printed;
    // The controls after the footer band are the printed lines in order, so footer + n is line n.
    for (int n = footer + 1; n <= report.controlCount(); ++n) printed.push_back(report.control(n).source());
    ASSERT_EQ(printed.size(), 12u);
    EXPECT_EQ(printed[11], "Line 12");
    EXPECT_EQ(report.control(footer + 5).x, report.control(footer + 6).x) << "lines 5 to 8 share a column";
    EXPECT_GT(report.control(footer + 5).x, report.control(footer + 4).x);
}

// A heading over indented lines that would end a footer column starts the next one above
// them, when every line still fits in the footer; the export keeps the lines as they are.
TEST(ParameterLines, AHeadingInTheFooterStandsAboveItsList) {
    struct Case {
        const char* name;
        std::vector<std::string> given;
        std::vector<std::string> places;  // the footer's places from the first, up to the last line
    };
    // Columns hold four lines and the footer holds twelve. A heading at place 4 moves to place 5
    // behind a blank, but it stays where it is when it sits inside a column or when the thirteen
    // lines given leave no spare place.
    const std::vector<Case> cases{
        {"at the end of a column",
         {"Report", "Title", "Inactive", "Includes:", "     One", "     Two"},
         {"Report", "Title", "Inactive", "", "Includes:", "     One", "     Two"}},
        {"inside a column", {"Report", "Includes:", "     One"}, {"Report", "Includes:", "     One"}},
        {"a plain line ends the column",
         {"Report", "Title", "Inactive", "Dates", "Items"},
         {"Report", "Title", "Inactive", "Dates", "Items"}},
        {"no room to move",
         {"1", "2", "3", "4", "5", "6", "7", "Includes:", "     a", "     b", "     c", "     d", "     e"},
         {"1", "2", "3", "4", "5", "6", "7", "Includes:", "     a", "     b", "     c", "     d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterLines lines;
        lines.set(c.given);
        std::vector<std::string> places;
        // Places are read from 1, and a moved heading leaves a blank place ahead of it.
        for (int place = 1; place <= static_cast<int>(c.places.size()); ++place)
            places.push_back(lines.footerLine(place));
        EXPECT_EQ(places, c.places);
        EXPECT_EQ(lines.line(4), c.given.size() >= 4 ? c.given[3] : "") << "the lines themselves stay in order";
    }
}

}  // namespace
}  // namespace krv::test
