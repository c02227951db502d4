/*
 * Tests how a report prints pictures, lines and boxes, and how it refuses picture files it cannot
 * or should not load. The ReportImage fixture builds one detail band holding one natural-size
 * image control, and writes a 192 by 96 pixel PNG into a temporary folder. Each test binds a
 * picture with setImage, prints the band, ends the page, and then counts the drawing records of
 * the resulting metafile page. TearDown removes the pages each test leaves.
 */
#include <gtest/gtest.h>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "report_fixture.h"
#include "tests/support/huge_png_header.h"
#include "tests/support/test_picture.h"

#include <fstream>

namespace krv::report {
namespace {

using testing::band;
using testing::readPage;
using testing::SmallReport;

// Counts the records on a page whose function code matches. The bool comparison adds 1 for a match
// and 0 otherwise.
int countRecords(const metafile::Metafile& page, std::uint16_t function) {
    int count = 0;
    for (const metafile::MetafileRecord& record : page.records) count += record.function == function;
    return count;
}

class ReportImage : public ::testing::Test {
protected:
    // The band is created first because the image control needs its number as its parent.
    // naturalSize makes setImage resize the control to the picture's own size.
    void SetUp() override {
        image = report.add(band(ControlType::DetailBand, "?IMAGEBAND", 0, 0, 7500, 1000));
        ReportControl picture;
        picture.type = ControlType::Image;
        picture.useName = "?IMAGE1";
        picture.parent = image;
        picture.naturalSize = true;
        control = report.add(picture);
        png = (photos_ / "photo.png").string();
        // ASSERT stops SetUp when the PNG cannot be written, so no test runs against a missing
        // file.
        ASSERT_TRUE(krv::test::writeTestPng(png, 192, 96));
    }
    void TearDown() override {
        testing::removePages(report);
    }
    SmallReport small;
    Report& report = small.report;
    int image = 0;
    int control = 0;
    TempFolder photos_{"krv-photo"};
    std::string png;
};

TEST_F(ReportImage, NaturalSizeThenScaledToAHeightKeepingItsProportions) {
    ASSERT_TRUE(report.setImage(control, "~nophoto.gif"));
    // Sizes are in thousandths of an inch, so 96 pixels at 96 per inch gives 1000.
    EXPECT_EQ(report.control(control).width, 1000);  // 96 pixels at 96 per inch
    EXPECT_EQ(report.control(control).height, 1000);
    ASSERT_TRUE(report.setImage(control, png));
    ReportControl& photo = report.control(control);
    // The 192 by 96 photo gives 2000 by 1000. Loading a second picture resizes the control again.
    EXPECT_EQ(photo.width, 2000);
    EXPECT_EQ(photo.height, 1000);
    // A wanted height of 2.5 inches: the width follows the picture's ratio.
    double ratio = static_cast<double>(photo.width) / photo.height;
    photo.height = 2500;
    // With a ratio of 2000 / 1000 = 2.0, a height of 2500 gives a width of 5000.
    photo.width = static_cast<int>(2500 * ratio);
    // The band is raised to the photo's height so the taller picture fits inside it.
    report.control(image).height = photo.height;
    report.print(image);
    report.endPage();
    metafile::Metafile page = readPage(report, 0);
    // The picture may be drawn with either of the two stretch records, so their sum must be
    // exactly one.
    EXPECT_EQ(countRecords(page, metafile::Function::StretchDib) + countRecords(page, metafile::Function::DibStretchBlt), 1);
}

TEST_F(ReportImage, APictureThatCannotBeReadIsReportedAndPrintsNothing) {
    clearError();
    // A missing file fails with fileSystemError, and the thread error keeps the path exactly as it
    // was given.
    EXPECT_FALSE(report.setImage(control, "C:\\photos\\missing-photo.png"));
    EXPECT_EQ(errorCode(), errors::fileSystemError);
    EXPECT_EQ(threadError().fileName, "C:\\photos\\missing-photo.png");
    // A tilde name the runtime does not know also fails, like the "~nophoto.gif" that succeeds
    // above.
    EXPECT_FALSE(report.setImage(control, "~unknown.gif"));
    report.print(image);
    report.endPage();
    metafile::Metafile page = readPage(report, 0);
    // Neither failed call leaves a picture on the control, so the page has no image record.
    EXPECT_EQ(countRecords(page, metafile::Function::StretchDib) + countRecords(page, metafile::Function::DibStretchBlt), 0);
}

TEST_F(ReportImage, LinesAndBoxesDrawWithTheirPens) {
    int rules = report.add(band(ControlType::DetailBand, "?RULES", 0, 0, 7500, 300));
    ReportControl rule;
    rule.type = ControlType::Line;
    rule.parent = rules;
    rule.width = 7500;
    report.add(rule);
    // The box is copied from the rule, so it keeps the same parent band.
    ReportControl box = rule;
    box.type = ControlType::Box;
    box.y = 50;
    box.width = 2000;
    box.height = 200;
    // A filled box needs a brush, so exactly one CreateBrushIndirect record is expected; the plain
    // line creates none.
    box.fill = true;
    box.fillColour = {230, 230, 230};
    report.add(box);
    report.print(rules);
    report.endPage();
    metafile::Metafile page = readPage(report, 0);
    EXPECT_EQ(countRecords(page, metafile::Function::LineTo), 1);
    EXPECT_EQ(countRecords(page, metafile::Function::Rectangle), 1);
    EXPECT_EQ(countRecords(page, metafile::Function::CreateBrushIndirect), 1);
}

// A photograph file declaring far more pixels than the budget is refused before it is decoded.
TEST_F(ReportImage, APngDeclaringMorePixelsThanTheBudgetIsRefusedUnread) {
    const std::string huge = (photos_ / "huge.png").string();
    const auto header = krv::test::pngHeaderDeclaring(23150, 23150);
    // Only a PNG header is written, with no pixel data, so the refusal must come from the declared
    // size alone.
    std::ofstream(huge, std::ios::binary).write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    ImagePixels pixels;
    std::string error;
    EXPECT_FALSE(loadImage(huge, pixels, error));
    EXPECT_NE(error.find("too large (23150 x 23150 pixels"), std::string::npos) << error;
    // The refused load leaves the pixel buffer empty.
    EXPECT_TRUE(pixels.rgba.empty());
    // The same pixels and error objects are reused, to show that a refusal leaves no state that
    // blocks a later load.
    EXPECT_TRUE(loadImage(png, pixels, error)) << "a picture within it still loads: " << error;
}

}  // namespace

}  // namespace krv::report
