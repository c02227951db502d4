/*
 * Tests the font metrics the report layout uses. fontFile maps a face name and weight to a
 * Liberation font file. textWidth adds up the font's advances scaled to the font height, and
 * lineHeight gives the height of a line. wrapText breaks text into lines within a width, and
 * fittedFont shrinks a font until a text fits, down to a given floor height.
 */
#include "platform/runtime/report/font_metrics.h"

#include <gtest/gtest.h>

#include <string>

namespace krv::report {
namespace {

// Font with the given face, height and weight; 139 and 400 are the values most tests use.
metafile::Font font(const char* face, int height = 139, int weight = 400) {
    metafile::Font result;
    result.face = face;
    result.height = height;
    result.weight = weight;
    return result;
}

TEST(FontMetrics, FacesResolveToTheLiberationFonts) {
    struct Case { const char* face; int weight; const char* file; };
    for (const Case& c : {Case{"Arial", 400, "LiberationSans-Regular.ttf"},
                          Case{"Arial", 700, "LiberationSans-Bold.ttf"},
                          Case{"Arial Narrow", 400, "LiberationSansNarrow-Regular.ttf"},
                          Case{"Times New Roman", 400, "LiberationSerif-Regular.ttf"},
                          Case{"Courier New", 400, "LiberationMono-Regular.ttf"}}) {
        // Only the file name after the last slash is compared, so the directory the fonts live in
        // does not matter.
        std::string file = fontFile(font(c.face, 139, c.weight));
        EXPECT_EQ(file.substr(file.find_last_of('/') + 1), c.file) << c.face;
    }
}

TEST(FontMetrics, WidthsComeFromTheFontsAdvances) {
    // Liberation Mono advances are 1229 of 2048 units: at an em of 2048 each character is 1229 wide.
    EXPECT_EQ(textWidth(font("Courier New", 2048), "0123456789"), 12290);
    // At half the em each advance is 614.5, and two of them make 1229.
    EXPECT_EQ(textWidth(font("Courier New", 1024), "ab"), 1229);
    // Proportional faces: narrow is narrower, bold is wider, width scales with height.
    int arial = textWidth(font("Arial"), "Item Reorder Report");
    EXPECT_LT(textWidth(font("Arial Narrow"), "Item Reorder Report"), arial);
    EXPECT_GT(textWidth(font("Arial", 139, 700), "Item Reorder Report"), arial);
    // Doubling the height doubles the width, within 1 for rounding.
    EXPECT_NEAR(textWidth(font("Arial", 278), "Item Reorder Report"), 2 * arial, 1);
    EXPECT_LT(textWidth(font("Arial"), "iiii"), textWidth(font("Arial"), "WWWW"));
    EXPECT_EQ(textWidth(font("Arial"), ""), 0);
    // Windows-1252 bytes map to their characters: the euro sign is as wide as in the font.
    EXPECT_GT(textWidth(font("Arial"), "\x80"), 0);
    // The height of a line is more than the font height of 139.
    EXPECT_GT(lineHeight(font("Arial")), 139);
}

TEST(FontMetrics, WrapBreaksAtBlanksAndInsideWordsTooWide) {
    metafile::Font mono = font("Courier New", 2048);  // every character 1229 wide
    struct Case { const char* text; int characters; std::vector<std::string> lines; };
    for (const Case& c : std::vector<Case>{
             {"steel pipe threaded", 10, {"steel pipe", "threaded"}},
             {"steel pipe threaded", 11, {"steel pipe", "threaded"}},
             {"galvanised", 4, {"galv", "anis", "ed"}},
             {"one  two", 3, {"one", "two"}},
             {"first\r\nsecond\nthird", 20, {"first", "second", "third"}},
             {"", 5, {""}},
         }) {
        // Each width allows exactly that many 1229-wide characters. At 10 and 11, "steel pipe"
        // fits but adding " threaded" does not, and the blank at the break is dropped. A word
        // longer than the line is cut, a run of blanks makes no empty line, CR LF and LF both end
        // a line, and empty text gives one empty line.
        EXPECT_EQ(wrapText(mono, c.text, c.characters * 1229), c.lines) << c.text;
    }
    // At width 0 no character fits, yet each line still takes one.
    EXPECT_EQ(wrapText(mono, "abc", 0), (std::vector<std::string>{"a", "b", "c"}));  // never stalls
}

TEST(FontMetrics, AFittedFontIsTheDesignedOneWhenTheTextFitsAndSmallerDownToItsFloorWhenNot) {
    const metafile::Font designed = font("Arial", 111);
    const std::string longText = "Asmbly at Loc: MAIN  Area: B2";
    // The arguments are the designed font, the text, the width 1250 and the floor height 74.
    EXPECT_EQ(fittedFont(designed, "Loc: YARD", 1250, 74).height, 111) << "a text that fits keeps its type";
    EXPECT_GT(textWidth(designed, longText), 1250);

    const metafile::Font fitted = fittedFont(designed, longText, 1250, 74);
    EXPECT_LT(fitted.height, 111);
    EXPECT_LE(textWidth(fitted, longText), 1250);
    // One unit taller would be too wide, so the fitted height is the largest that fits.
    EXPECT_GT(textWidth(font("Arial", fitted.height + 1), longText), 1250) << "no smaller than it must be";
    EXPECT_EQ(fitted.face, designed.face);

    // Forty W characters are too wide even at 74, and the result stops at the floor anyway.
    EXPECT_EQ(fittedFont(designed, std::string(40, 'W'), 1250, 74).height, 74) << "never below the floor";
}

}  // namespace
}  // namespace krv::report
