/*
 * Tests how formatted figures are fitted into boxes narrower than their text. isFigure decides
 * which texts count as figures. fitFigure takes the designed font, the text as formatted by a
 * picture and the box width, and returns an optional smaller font and an optional text. Neither
 * set means print as designed; both set means print the whole figure in the smaller type. A text
 * alone replaces the figure with a mark of # characters that fits the box.
 */
#include "platform/runtime/report/figure_fit.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/picture.h"
#include "platform/runtime/report/font_metrics.h"

namespace krv::report {
namespace {

// Designed font of the figures: Arial Narrow at the given height, with its other fields left at
// their defaults.
metafile::Font narrow(int height) {
    metafile::Font font;
    font.face = "Arial Narrow";
    font.height = height;
    return font;
}

TEST(FigureFit, FiguresAreTextsOfDigitsAndTheirMarks) {
    for (const char* figure : {"1", "-9 999 999.9999", "(1,234.50)", "45.5%", "$12.00", "+3"})
        EXPECT_TRUE(isFigure(figure)) << figure;
    for (const char* other : {"", "###############", "Location Total", "12/14/2026", "5:30PM", "Page: 1", "ITEM-01"})
        EXPECT_FALSE(isFigure(other)) << other;
}

// Figures at the full width of the reports' pictures, in boxes of the reports' widths: each
// prints whole, in smaller type when it must, or as the overflow mark; never cut. A value too
// wide for its picture keeps the picture's overflow mark, across the box where the picture is
// wider than the box.
TEST(FigureFit, AFigureWiderThanItsBoxPrintsWholeInSmallerTypeOrAsTheOverflowMark) {
    struct Case {
        const char* value;
        const char* picture;
        int width;
        // Designed: neither field set; Smaller: the whole figure in a smaller font; Marked: a text
        // of # characters alone.
        enum { Designed, Smaller, Marked } expected;
    };
    const metafile::Font designed = narrow(111);
    for (const Case& c :
         {Case{"12.5", "@n-15_.4", 520, Case::Designed}, Case{"-9999999.9999", "@n-15_.4", 520, Case::Smaller},
          Case{"-999999999.99", "@n-15_.2", 500, Case::Smaller}, Case{"99999999999.99", "@n-17_.2", 700, Case::Smaller},
          Case{"99999999999.99", "@n-17_.2", 500, Case::Marked}, Case{"-999999999.99", "@n-15_.2", 250, Case::Marked},
          Case{"-99999999999.99", "@n-15_.2", 500, Case::Marked},
          Case{"99999999999.99", "@n-15_.2", 900, Case::Designed}}) {
        const std::string text = formatPicture(Decimal::fromText(c.value), c.picture);
        // formatPicture pads the figure with leading blanks up to the picture's width; widths are
        // compared on the figure without them.
        const std::string figure = text.substr(text.find_first_not_of(' '));
        SCOPED_TRACE(text);
        const FittedFigure fitted = fitFigure(designed, text, c.width);
        switch (c.expected) {
        case Case::Designed:
            EXPECT_FALSE(fitted.font);
            EXPECT_FALSE(fitted.text);
            EXPECT_LE(textWidth(designed, figure), c.width) << "the picture's padding does not count";
            break;
        case Case::Smaller:
            ASSERT_TRUE(fitted.font);
            ASSERT_TRUE(fitted.text);
            EXPECT_EQ(*fitted.text, figure) << "the whole figure prints";
            EXPECT_GT(textWidth(designed, figure), c.width) << "wider than its box as designed";
            EXPECT_LE(textWidth(*fitted.font, figure), c.width);
            // Smaller type has a floor of two thirds of the designed height: 111 * 2 / 3 is 74 in
            // integer arithmetic.
            EXPECT_GE(fitted.font->height, designed.height * 2 / 3);
            break;
        case Case::Marked:
            ASSERT_TRUE(fitted.text);
            EXPECT_FALSE(fitted.font);
            EXPECT_EQ(fitted.text->find_first_not_of('#'), std::string::npos) << *fitted.text;
            // The mark is measured in the designed font, since no smaller font comes with it.
            EXPECT_LE(textWidth(designed, *fitted.text), c.width);
            break;
        }
    }
    // This text is not a figure, so no replacement text comes back even though it is much wider
    // than 100.
    EXPECT_FALSE(fitFigure(designed, "A long description of an item", 100).text) << "texts are left as designed";
}

}  // namespace
}  // namespace krv::report
