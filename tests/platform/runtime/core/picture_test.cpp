/*
 * Tests Picture, which parses a picture such as @n-15.4b, @d1, @t3, @s5, N04 or a p…p page picture
 * and formats values with it, and deformatPicture and deformatNumber, which read typed text back
 * into a value. Results too wide for the picture become # across the whole width, a b picture
 * shows zero as empty, and text that is not a valid picture passes values through unchanged. One
 * test checks that formatting a number and reading it back gives the same Decimal.
 */
#include "platform/runtime/core/picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/runtime/core/date_time.h"

namespace krv {
namespace {

// Values are given as text: numbers exactly, dates as day counts, times as TIME values.
TEST(Picture, FormatsEveryVariant) {
    // Dates are passed as day counts from dateFromCivil, so each expected text is simply the civil
    // date; the table also shows day count 4 as 01/01/1801.
    const std::string date = std::to_string(dateFromCivil(2026, 12, 14));
    const std::string leapDay = std::to_string(dateFromCivil(2024, 2, 29));
    struct Case { const char* picture; std::string value; std::string shown; };
    // A - allows a minus, commas group thousands unless a _ comes before the width, a _ after the
    // width groups with blanks, a leading 0 as in N08 pads with zeros, .n rounds to n decimals,
    // and ~text~ adds literal text before or after the number. A negative value that rounds to
    // zero, as -0.00004 at four places, loses its minus, and @t3 drops seconds, so 12:00:59 shows
    // as 12:00PM.
    const std::vector<Case> cases = {
        {"@s5", "abcdefg", "abcde"},
        {"@s5", "ab", "ab   "},
        {"s8", "EA", "EA      "},
        {"@n9.4", "12.5", "  12.5000"},
        {"@n9.4", "1234567", "#########"},
        {"n9.4", "-12.5", "  12.5000"},  // no `-`: no sign is shown
        {"@n-15.4b", "-1234.5", "    -1,234.5000"},
        {"@n-15.4b", "0", ""},
        {"@n-15.4b", "0.00004", ""},
        {"@n-20.4", "-0.00004", "              0.0000"},
        {"@n-_14.2", "-1234567.891", "   -1234567.89"},
        {"@n14_", "1234567", "     1 234 567"},
        {"n-15_.4b", "-1234567.5", "-1 234 567.5000"},
        {"n-8.2~%~", "12.345", "  12.35%"},
        {"n-8.2~%~", "-5", "  -5.00%"},
        {"n-8.2~%~", "-12345", "########"},
        {"n~$~-11.2", "-1234.5", " -$1,234.50"},
        {"@n_6b", "42", "    42"},
        {"@n_6b", "0", ""},
        {"@n_6", "0", "     0"},
        {"N08", "123", "00000123"},
        {"N04", "7", "0007"},
        {"N04", "12345", "####"},
        {"@n3", "1234", "###"},
        {"@n13", "1234567890", "1,234,567,890"},
        {"@n16.6", "3.1415926535", "        3.141593"},
        {"@n-38.15", "-1234567890123456.123456789012345", "-1,234,567,890,123,456.123456789012345"},
        {"@n_30b", "1234567890123456789012345678901", "##############################"},
        {"@n_30b", "12345678905", "                   12345678905"},
        {"@n_30b", "0", ""},
        {"@n_40", "9999999999999999999999999999999.5", std::string(40, '#')},
        {"@d1", date, "12/14/2026"},
        {"D1", leapDay, "02/29/2024"},
        {"@d1", "4", "01/01/1801"},
        {"@d1b", "0", ""},
        {"@t3", std::to_string(timeFromClock(17, 30, 0)), "5:30PM"},
        {"T3", std::to_string(timeFromClock(0, 5, 0)), "12:05AM"},
        {"@t3", std::to_string(timeFromClock(12, 0, 59)), "12:00PM"},
        {"@t3", "0", ""},
        {"pPage: <<<#p", "7", "Page:    7"},
        {"pPage: <<<#p", "1234", "Page: 1234"},
        {"pPage: <<<#p", "12345", "Page: ####"},
        {"", "as is", "as is"},
    };
    // Every picture must parse as valid first, so a case cannot pass merely because an invalid
    // picture showed its input unchanged.
    for (const Case& c : cases) {
        Picture picture(c.picture);
        EXPECT_TRUE(picture.valid()) << c.picture;
        EXPECT_EQ(picture.format(std::string_view(c.value)), c.shown) << c.picture << " of " << c.value;
    }
}

TEST(Picture, FormatsEachKindOfValue) {
    Picture money("@n-12.2");
    // 2.675 is stored as a double just below 2.675, yet it is expected to show 2.68.
    EXPECT_EQ(money.format(2.675), "        2.68");
    EXPECT_EQ(money.format(-1234), "   -1,234.00");
    // Whatever value dividing by a zero Decimal gives, the picture shows it as # across all twelve
    // places.
    EXPECT_EQ(money.format(Decimal(5) / Decimal(0)), "############");
    EXPECT_EQ(Picture("@d1").format(82531L), "12/14/2026");
    // An @s picture shows a double's shortest text, here 2.5, padded with blanks to six
    // characters.
    EXPECT_EQ(Picture("@s6").format(2.5), "2.5   ");
    EXPECT_EQ(Picture().format(2.5), "2.5");
    EXPECT_EQ(Picture().format(*Decimal::parse("12.50")), "12.5");
    EXPECT_EQ(formatPicture(12, "N04"), "0012");
}

// Values no date, time or page can hold are clamped the way a REAL made whole is: beyond the
// last date shows the overflow mark, NaN is 0 (no date, no time, page 0).
TEST(Picture, ValuesBeyondWhatThePictureHoldsAreClamped) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    constexpr long long top = std::numeric_limits<long long>::max();
    struct Case { const char* picture; double value; std::string shown; };
    // lastDate shows as 12/31/9999 and one day more overflows; huge negative values and NaN give
    // 0, which @d1 shows as blank, while @n-6 shows NaN and -inf as overflow marks instead. @t3 of
    // 1e300 must match @t3 of the largest long long, because the value is clamped before it is
    // formatted.
    const std::vector<Case> cases = {
        {"@d1", double(lastDate()), "12/31/9999"}, {"@d1", double(lastDate() + 1), "##########"},
        {"@d1", 1e300, "##########"}, {"@d1", inf, "##########"}, {"@d1", -1e300, ""}, {"@d1", nan, ""},
        {"@t3", nan, ""}, {"@t3", -inf, ""}, {"@t3", 1e300, Picture("@t3").format(top)},
        {"pPage: <<<#p", 1e300, "Page: ####"}, {"pPage: <<<#p", nan, "Page:    0"},
        {"@n-6", nan, "######"}, {"@n-6", -inf, "######"},
    };
    for (const Case& c : cases) EXPECT_EQ(Picture(c.picture).format(c.value), c.shown) << c.picture << " of " << c.value;
    EXPECT_EQ(Picture("@d1").format(top), "##########");
    // The smallest long long does not fit the four places of the page picture, so it shows
    // overflow marks instead of a number.
    EXPECT_EQ(Picture("pPage: <<<#p").format(std::numeric_limits<long long>::min()), "Page: ####");
}

TEST(Picture, TextThatIsNoPictureIsShownPlain) {
    // Each text fails to parse: an unknown type letter, a missing or non-numeric width, a date
    // picture number it does not take, a page picture with no positions, and an unclosed ~ text.
    for (const char* text : {"@q5", "@n", "@n9.x", "@s", "@d99", "pPage: p", "n-8.2~%"}) {
        Picture picture(text);
        EXPECT_FALSE(picture.valid()) << text;
        EXPECT_EQ(picture.format(std::string_view("42")), "42") << text;
    }
}

TEST(Picture, ReadsTypedTextBack) {
    const std::string date = std::to_string(dateFromCivil(2026, 12, 14));
    const std::string evening = std::to_string(timeFromClock(17, 30, 0));
    struct Case { const char* picture; const char* typed; std::optional<std::string> value; };
    // A typed number must fit the picture's width, may carry a minus only if the picture has -,
    // uses commas only as whole groups of three before the point, and is rounded to the picture's
    // decimals. An empty entry reads as 0. For example, -9999.99 would show as -9,999.99, nine
    // characters, which is more than @n-7.2 holds. Two-digit years take a century (26 gives 2026,
    // 50 gives 1950), and times accept 12-hour with AM or PM in any case, or 24-hour.
    const std::vector<Case> cases = {
        {"@n-15.4b", "-1,234.5", "-1234.5"},
        {"@n-15.4b", "   -1,234.5000", "-1234.5"},
        {"@n14_", "1 234 567", "1234567"},
        {"n-8.2~%~", " 12.5%", "12.5"},
        {"@n9.2", "1.239", "1.24"},
        {"@n9.2", "", "0"},
        {"@n9.2", "12abc", std::nullopt},
        {"@n9.2", "-5", std::nullopt},
        {"@n9.2", "1.2.3", std::nullopt},
        {"@n6b", "99,999", "99999"},
        {"@n-14.4", "1,5", std::nullopt},          // a decimal comma is no number here, not 15
        {"@n-14.4", "1,50", std::nullopt},
        {"@n-14.4", "1,234,5", std::nullopt},
        {"@n-14.4", ",500", std::nullopt},
        {"@n-14.4", "1234,567", std::nullopt},
        {"@n-14.4", "1.5,0", std::nullopt},
        {"@n-14.4", "1,234,567.5", "1234567.5"},
        {"@n6b", "99999999", std::nullopt},   // more than the picture shows
        {"@n-7.2", "-9999.99", std::nullopt},
        {"@d1", "12/14/2026", date},
        {"@d1", "12/14/26", date},
        {"@d1b", " ", "0"},
        {"@d1", "2/30/2026", std::nullopt},
        {"@d1", "12-14", std::nullopt},
        {"@d1", "1/1/50", std::to_string(dateFromCivil(1950, 1, 1))},
        {"@d1", "1/1/0049", std::nullopt},  // four digits are the year itself
        {"@d1", "1/1/0000", std::nullopt},
        {"@t3", "5:30PM", evening},
        {"@t3", "5:30 pm", evening},
        {"@t3", "17:30", evening},
        {"@t3", "13:00PM", std::nullopt},
        {"@t3", "5:75", std::nullopt},
        {"@s5", "ab", "ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(deformatPicture(c.typed, c.picture), c.value) << c.picture << " <- " << c.typed;
}

TEST(Picture, FormattedNumbersReadBackToTheSameValue) {
    struct Case { const char* picture; const char* value; };
    const std::vector<Case> cases = {
        {"@n-15.4b", "-1234.5678"}, {"@n14_", "1234567"},     {"n-15_.4b", "-1234567.5"}, {"n~$~-11.2", "-1234.56"},
        {"N08", "123"},             {"@n-_14.2", "-1234567.89"}, {"n-8.2~%~", "-12.5"},    {"@n_30b", "12345678905"},
    };
    // Each value has no more decimals than its picture shows, so reading back the grouping,
    // padding, sign and literal text must give exactly the Decimal that was formatted.
    for (const Case& c : cases) {
        Picture picture(c.picture);
        Decimal value = Decimal::fromText(c.value);
        std::string shown = picture.format(value);
        EXPECT_EQ(picture.deformatNumber(shown), value) << c.picture << " shows " << shown;
    }
}

}  // namespace
}  // namespace krv
