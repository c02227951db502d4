/*
 * Exercises PdfDocument and PdfToolsDocument directly. Create must come first, then a page size
 * from SetPage or NewPage, and only then can images be placed, pages ended and the file written.
 * The round-trip test follows that order through Write and Close, then reads the file back.
 * ToWideString's in-place widening is checked at the exact size its buffer allows.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "frame/reportout/pdf_document.h"
#include "frame/reportout/pdf_tools_document.h"
#include "tests/frame/reportout/reportout_test_support.h"

namespace krv {
namespace {

// Each case uses a fresh document, so a failed call cannot inherit a page size from an earlier
// success.
TEST(PdfDocument, SetPageRefusesBadValuesAndConvertsUnits) {
    struct Case {
        std::int32_t orientation, units;
        double width, height, margin;
        std::uint8_t result;
        double storedWidth;  // 0: nothing stored
    };
    // Orientation 2, a width or height of 0 or below, and a negative margin are refused. Units 0
    // is accepted but stores no width. Thousandths convert as 8500 / 1000 × 72 = 612 points.
    // Millimetres convert as 210 / 25.4 × 72 ≈ 595.2756 points. Landscape (1) still stores the
    // given width 612 rather than swapping it.
    const Case cases[] = {
        {2, unitsPoints, 612, 792, 0, pdfFailed, 0},
        {0, unitsPoints, 0, 792, 0, pdfFailed, 0},
        {0, unitsPoints, 612, -1, 0, pdfFailed, 0},
        {0, unitsPoints, 612, 792, -1, pdfFailed, 0},
        {0, 0, 612, 792, 0, pdfOk, 0},
        {1, unitsPoints, 612, 792, 0, pdfOk, 612},
        {0, unitsThousandths, 8500, 11000, 0, pdfOk, 612},
        {0, unitsMillimetres, 210, 297, 0, pdfOk, 595.2756},
    };
    for (const Case& c : cases) {
        PdfDocument document;
        EXPECT_EQ(document.SetPage(c.orientation, c.units, c.width, c.height, c.margin, c.margin), c.result)
            << c.orientation << " " << c.units << " " << c.width;
        // PAGEINIT is raised only by an accepted page size.
        EXPECT_EQ(document.PAGEINIT, c.result == pdfOk ? 1 : 0);
        EXPECT_NEAR(document.PAGEWIDTH, c.storedWidth, 0.001);
        EXPECT_EQ(document.LastError(), c.result == pdfOk ? 0 : -1);
    }
}

// The order of preconditions matters here. With no document, ImageCount reports -1 rather than 0,
// and AddPage fails. After Create, AddPage still fails until a size is set, and PlaceImage fails
// until a page exists.
TEST(PdfDocument, OperationsNeedADocumentAndAPage) {
    PdfDocument document;
    EXPECT_EQ(document.AddPage(), pdfFailed);
    EXPECT_EQ(document.ImageCount(), -1);
    EXPECT_EQ(document.Write(false, 0, -1, "x.pdf"), pdfFailed);
    ASSERT_EQ(document.Create(), pdfOk);
    EXPECT_EQ(document.AddPage(), pdfFailed) << "no page size yet";
    EXPECT_EQ(document.PlaceImage(1, 0, 0, 612, 792), pdfFailed) << "no page yet";
    // A name of only blanks is refused, and LastError becomes -1.
    EXPECT_EQ(document.Write(false, 0, -1, "   "), pdfFailed);
    EXPECT_EQ(document.LastError(), -1);
    // A missing image file leaves a negative error and adds nothing to the count.
    EXPECT_EQ(document.AddImage("no such page.wmf"), pdfFailed);
    EXPECT_LT(document.LastError(), 0);
    EXPECT_EQ(document.ImageCount(), 0);
}

TEST(PdfDocument, LandscapePageFilledByItsImage) {
    test::ConfiguredTempFolder temp;
    std::string page = test::writePage(temp.path() / "p.wmf", {"Widget count"});
    PdfDocument document;
    ASSERT_EQ(document.Create(), pdfOk);
    ASSERT_EQ(document.AddImage(page), pdfOk);
    ASSERT_EQ(document.ImageCount(), 1);
    // Image handles are numbered from 1, so 0 and one past the count both give -1.
    EXPECT_GT(document.ImageHandle(1), 0);
    EXPECT_EQ(document.ImageHandle(0), -1);
    EXPECT_EQ(document.ImageHandle(2), -1);
    // Orientation 1 with 612 × 792 makes a 792 × 612 page, so an image placed at 792 × 612 fills
    // it exactly.
    ASSERT_EQ(document.NewPage(1, unitsPoints, 612, 792, 0, 0), pdfOk);
    EXPECT_EQ(document.PlaceImage(1, 0, 0, 792, 612), pdfOk);
    EXPECT_EQ(document.EndPage(), pdfOk);
    ASSERT_EQ(document.Write(false, 0, -1, temp.module("out.pdf")), pdfOk);
    document.Close();
    // Close resets the document handle to 0.
    EXPECT_EQ(document.PDFDOC, 0);
    EXPECT_EQ(test::pageSizes(temp.path() / "out.pdf"), std::vector<std::string>{"792x612"});
    EXPECT_NE(test::pdfText(temp.path() / "out.pdf").find("Widget count"), std::string::npos);
}

// The 10-byte buffer holds four UTF-16 characters plus a terminator (10 bytes). "Abcde" would need
// 12 bytes, so it gets -1 and its bytes stay as they were.
TEST(ToWideString, ConvertsInPlaceOnlyWhenTheBufferHoldsIt) {
    char fits[10] = "Abcd";
    ASSERT_EQ(ToWideString(sizeof fits, fits, 0), 0);
    char16_t wide[5];
    std::memcpy(wide, fits, sizeof wide);
    EXPECT_EQ(std::u16string(wide, 4), u"Abcd");
    EXPECT_EQ(wide[4], u'\0');

    char tooLong[10] = "Abcde";
    EXPECT_EQ(ToWideString(sizeof tooLong, tooLong, 0), -1);
    EXPECT_STREQ(tooLong, "Abcde");
}

// OpenResult fails before Initialise. After Initialise, a blank name fails for show 1. A negative
// show returns success without opening anything.
TEST(PdfDocumentBase, OpenResultNeedsADocumentAndOpensNothingForShowMinusOne) {
    PdfToolsDocument tools;
    EXPECT_EQ(tools.OpenResult("a.pdf", std::nullopt, 1, false, true), pdfFailed);
    ASSERT_EQ(tools.Initialise(), pdfOk);
    EXPECT_EQ(tools.OpenResult("a.pdf", std::nullopt, -1, false, true), pdfOk);
    EXPECT_EQ(tools.OpenResult("  ", std::nullopt, 1, false, true), pdfFailed);
    EXPECT_EQ(tools.OpenResult("a.pdf", std::nullopt, -5, false, true), pdfOk) << "another negative show: not opened";
}

}  // namespace
}  // namespace krv
