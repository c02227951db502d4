/*
 * Tests the report file format. reportFileText writes a ReportFile as JSON text, readReportFile
 * parses and checks it, and checkReportFile applies the same checks to a report in memory. A
 * report holding every band and control kind must survive save, load and save unchanged, and a
 * minimal file must fill in defaults. A table of bad or hostile inputs must each be refused with a
 * message naming the fault and its JSON path, without touching the report passed in.
 */
#include "platform/kits/report_writer/report_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace krv::reportwriter {
namespace {

using ::testing::HasSubstr;

// Builds a control of the given kind, x and width with height 180, which fits the 200 to 600 high
// bands everything() puts it in.
ControlSpec control(ControlKind kind, int x, int width) {
    ControlSpec c;
    c.kind = kind;
    c.x = x;
    c.width = width;
    c.height = 180;
    return c;
}

// A report with every kind of band and control, each with values unlike the defaults.
ReportFile everything() {
    ReportFile r;
    r.type = "PrintItemListFM";
    r.name = "Stock by category \xE9t\xE9";  // Windows-1252 text survives as UTF-8 on disk
    r.filter = "INM:OnHand > 0";
    r.order = "+INM:Category,-INM:ItemID";
    r.paperWidth = 8270;
    r.paperHeight = 11690;
    r.landscape = true;
    BandSpec header{BandKind::PageHeader, "", 600, {}};
    ControlSpec title = control(ControlKind::Text, 500, 4000);
    title.text = "Items";
    title.font = {"Times New Roman", 14, 700, true};
    title.align = TextAlign::Center;
    header.controls = {title, control(ControlKind::Line, 500, 10000)};
    header.controls[1].lineWidth = 15;
    BandSpec group{BandKind::GroupHeader, "INM:Category", 250, {}};
    ControlSpec field = control(ControlKind::Field, 500, 2000);
    field.field = "INM:Category";
    field.picture = "@s30";
    group.controls = {field};
    BandSpec detail{BandKind::Detail, "", 200, {}};
    ControlSpec value = control(ControlKind::Expression, 3000, 1500);
    value.expression = "INM:OnHand * INM:LastCost";
    value.picture = "@n-14.2";
    value.align = TextAlign::Right;
    ControlSpec box = control(ControlKind::Box, 0, 11000);
    box.lineWidth = 5;
    ControlSpec image = control(ControlKind::Image, 100, 300);
    image.text = "logo.png";
    detail.controls = {value, box, image};
    BandSpec footer{BandKind::GroupFooter, "INM:Category", 250, {}};
    ControlSpec total = control(ControlKind::Total, 3000, 1500);
    total.function = TotalFunction::Average;
    total.expression = "INM:OnHand";
    total.reset = TotalReset::Group;
    ControlSpec count = control(ControlKind::Total, 5000, 800);
    count.function = TotalFunction::Count;
    footer.controls = {total, count};
    BandSpec page{BandKind::PageFooter, "", 300, {}};
    ControlSpec number = control(ControlKind::Text, 9000, 1500);
    number.picture = "pPage <<<#p";
    page.controls = {number};
    // An empty Summary band of height 0 shows that a band with no controls round-trips too.
    r.bands = {header, group, detail, footer, BandSpec{BandKind::Summary, "", 0, {}}, page};
    return r;
}

// Compares both the loaded report and a second save with the first, so a property written but not
// read, or read differently, fails one of the two.
TEST(ReportFileTest, SavedThenLoadedThenSavedGivesTheSameFileAndTheSameReport) {
    const ReportFile report = everything();
    const std::string saved = reportFileText(report);
    ReportFile loaded;
    std::string error;
    ASSERT_TRUE(readReportFile(saved, loaded, error)) << error;
    EXPECT_EQ(loaded, report);
    EXPECT_EQ(reportFileText(loaded), saved);
    // The Windows-1252 byte E9 is written as the UTF-8 pair C3 A9, and reading turns it back,
    // which the equality above confirms.
    EXPECT_THAT(saved, HasSubstr("\"name\": \"Stock by category \xC3\xA9t\xC3\xA9\""));
}

TEST(ReportFileTest, AMinimalFileTakesTheDefaults) {
    ReportFile loaded;
    std::string error;
    ASSERT_TRUE(readReportFile(R"({"format": "KRVIN report", "version": 1, "bands": [
        {"kind": "detail", "height": 200, "controls": [
            {"kind": "field", "field": "INM:ItemID", "x": 0, "y": 0, "width": 1000, "height": 200}]}]})",
                               loaded, error))
        << error;
    // A file without paper gets 8500 wide, the same width the band checks below use as their right
    // limit.
    EXPECT_EQ(loaded.paperWidth, 8500);
    EXPECT_EQ(loaded.type, "");
    ASSERT_EQ(loaded.bands.size(), 1u);
    EXPECT_EQ(loaded.bands[0].controls[0].font, FontSpec{});
}

// Wraps one control's JSON in a file with a single detail band, 200 high unless given, so a case
// differs from a valid file only in that control.
std::string withDetail(const std::string& control, const std::string& bandHeight = "200") {
    return R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "detail", "height": )" + bandHeight +
           R"(, "controls": [)" + control + "]}]}";
}

TEST(ReportFileTest, AMalformedOrHostileFileIsRefusedWithItsFaultAndPlace) {
    // 200 nested arrays, deeper than any report file nests.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    std::string manyBands = R"({"format": "KRVIN report", "version": 1, "bands": [)";
    // 65 detail bands, one over the 64 allowed.
    for (int b = 0; b < 65; ++b) manyBands += std::string(b ? "," : "") + R"({"kind": "detail", "height": 10})";
    manyBands += "]}";
    struct Case {
        std::string text;
        std::string message;
    };
    // y 150 in a 200-high band leaves 50 for the height, so 100 is refused. A 6000 header plus a
    // 6000 footer exceed the 11000 page. Numbers of 2^63 and above are quoted as written, not as
    // the negative value a signed read would give.
    const std::vector<Case> cases{
        {"", "not a report file: the text is not JSON (at character 1)"},
        {"{\"format\": \"KRVIN report\",", "not a report file: the text is not JSON"},
        {"[1, 2]", "an object was expected"},
        {R"({"format": "other", "version": 1, "bands": []})", "not a report file (\"format\" is not \"KRVIN report\")"},
        {R"({"format": "KRVIN report", "version": 7, "bands": []})", "version 7 is newer than this program reads (1)"},
        {R"({"format": "KRVIN report", "version": 1})", "\"bands\" is missing"},
        {R"({"format": "KRVIN report", "version": 1, "bands": [], "colour": 1})", "unknown property \"colour\""},
        {deep, "the file nests deeper than a report file does"},
        {std::string(kMaxReportFileBytes + 1, ' '), "the file is larger than 1024 KB"},
        {manyBands, "bands: more than 64 bands"},
        {R"({"format": "KRVIN report", "version": 1, "paper": {"width": 99999999999, "height": 11000}, "bands": []})",
         "paper.width: 99999999999 is outside 1000 to 32767"},
        // Wider than a page file's box can hold.
        {R"({"format": "KRVIN report", "version": 1, "paper": {"width": 32768, "height": 11000}, "bands": []})",
         "paper.width: 32768 is outside 1000 to 32767"},
        // Numbers from 2^63 up, which a signed read turns negative.
        {R"({"format": "KRVIN report", "version": 18446744073709551615, "bands": []})",
         "version 18446744073709551615 is newer than this program reads (1)"},
        {withDetail(R"({"kind": "line", "x": 100, "y": 0, "width": 18446744073709551516, "height": 0})"),
         "bands[0].controls[0].width: 18446744073709551516 is outside -32767 to 32767"},
        {withDetail(R"({"kind": "text", "x": 9223372036854775808, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].x: 9223372036854775808 is outside -32767 to 32767"},
        // A name is one line of plain text.
        {R"({"format": "KRVIN report", "version": 1, "name": "Stock\r\nby bin", "bands": []})",
         "name: holds a control character"},
        {R"({"format": "KRVIN report", "version": 1, "name": "Stock\u0000", "bands": []})",
         "name: holds a control character"},
        {R"({"format": "KRVIN report", "version": 1, "name": "\u001b[2JStock", "bands": []})",
         "name: holds a control character"},
        {R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "middle", "height": 10}]})",
         "bands[0].kind: pageHeader, pageFooter, groupHeader, groupFooter, detail or summary was expected"},
        {R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "groupHeader", "height": 10}]})",
         "bands[0].group: the expression the group breaks on was expected"},
        {R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "detail", "height": 20000}]})",
         "bands[0].height: 20000 does not fit the page (0 to 11000)"},
        {R"({"format": "KRVIN report", "version": 1, "bands": [{"kind": "pageHeader", "height": 6000},
            {"kind": "pageFooter", "height": 6000}]})",
         "bands: the page header and footer leave no room on the page"},
        {withDetail(R"({"kind": "text", "x": 9000, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].x: 9000 lies outside its band (0 to 8500)"},
        {withDetail(R"({"kind": "text", "x": 0, "y": 0, "width": -5, "height": 10})"),
         "bands[0].controls[0].width: -5 lies outside its band (0 to 8500)"},
        {withDetail(R"({"kind": "text", "x": 0, "y": 150, "width": 10, "height": 100})"),
         "bands[0].controls[0].height: 100 lies outside its band (0 to 50)"},
        {withDetail(R"({"kind": "text", "x": "left", "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].x: a whole number was expected"},
        {withDetail(R"({"kind": "field", "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].field: a field name was expected"},
        {withDetail(R"({"kind": "total", "function": "median", "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].function: sum, count, average, min or max was expected"},
        {withDetail(R"({"kind": "image", "text": "../../etc/passwd", "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].text: a picture's plain file name in the report folder was expected"},
        {withDetail(R"({"kind": "text", "text": "\u4e2d", "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].text: holds characters the code page cannot hold (U+4E2D)"},
        {withDetail(R"({"kind": "text", "text": ")" + std::string(1025, 'x') +
                    R"(", "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].text: longer than 1024 characters"},
        {withDetail(R"({"kind": "text", "font": {"size": 5000}, "x": 0, "y": 0, "width": 10, "height": 10})"),
         "bands[0].controls[0].font.size: 5000 is outside 1 to 144"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Each read starts from everything(), so a reader that filled in part of the report before
        // failing would show in the comparison after.
        ReportFile report = everything();
        std::string error;
        EXPECT_FALSE(readReportFile(c.text, report, error));
        EXPECT_THAT(error, HasSubstr(c.message));
        // A refused file must leave the report exactly as everything() built it.
        EXPECT_EQ(report, everything()) << "a refused file changes nothing";
    }
}

TEST(ReportFileTest, AReportAboutToBeSavedIsCheckedAsAFileIs) {
    ReportFile report = everything();
    // Puts the detail band's expression control at y 500, past the band's height of 200.
    // checkReportFile must give the same message and path a read of that file would.
    report.bands[2].controls[0].y = 500;
    std::string error;
    EXPECT_FALSE(checkReportFile(report, error));
    EXPECT_EQ(error, "bands[2].controls[0].y: 500 lies outside its band (0 to 200)");
}

}  // namespace
}  // namespace krv::reportwriter
