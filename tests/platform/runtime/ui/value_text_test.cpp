#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/value_text.h"

namespace krv::ui {
namespace {

TEST(ValueText, ARealIsWrittenInFullWithoutTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    for (const Case& c : {Case{10, "10"}, Case{144, "144"}, Case{2.5, "2.5"}, Case{0.125, "0.125"}, Case{0, "0"},
                          Case{-1500000, "-1500000"}, Case{0.1, "0.1"}}) {
        EXPECT_EQ(valueText(c.value), c.text) << c.value;
    }
    Real field;
    field = 12.0;
    EXPECT_EQ(valueText(field), "12");  // a REAL record field as its double
}

TEST(ValueText, ARealThroughANumberPictureKeepsItsValue) {
    EXPECT_EQ(formatValue(valueText(10.0), "@n12.4b"), "     10.0000");
}

// A number that overflowed (stored too wide for its field, or summed past what a value holds)
// shows as a number picture's overflow mark, never as zero, and its text is read as no value.
TEST(ValueText, AnOverflowedNumberShowsTheOverflowMarkAndReadsAsNoValue) {
    PackedDecimal<15, 4> field;
    EXPECT_FALSE(field.set(Decimal::overflowed()));
    for (const std::string& text : {valueText(Decimal::overflowed()), valueText(field)}) {
        EXPECT_EQ(formatValue(text, "@n-17.4"), "#################");
        EXPECT_EQ(formatValue(text, "@n9.2b"), "#########") << "not blank as a zero is";
        Decimal read(5);
        EXPECT_FALSE(assignText(read, text));
        EXPECT_FALSE(assignText(field, text));
    }
    EXPECT_EQ(formatValue(valueText(Decimal(0)), "@n-17.4"), "           0.0000");
}

// A spin box steps a date by days, across months, years and leap days, from today when it
// shows no date, and within its range; any other picture steps the number.
TEST(ValueText, ASpinBoxStepsADateByDaysAndANumberByOne) {
    FakeClock clock;  // 14 December 2026
    ScopedClock scoped(clock);
    struct Case {
        const char* text;
        const char* picture;
        long steps;
        long low, high;
        const char* spun;
    };
    for (const Case& c :
         {Case{"12/14/2026", "@d1b", 1, 0, 0, "12/15/2026"}, Case{"12/31/2026", "@d1b", 1, 0, 0, "01/01/2027"},
          Case{"03/01/2028", "@d1b", -1, 0, 0, "02/29/2028"}, Case{"01/01/2027", "@d1", -3, 0, 0, "12/29/2026"},
          Case{"", "@d1b", 1, 0, 0, "12/15/2026"}, Case{"", "@d1b", -1, 0, 0, "12/13/2026"},
          Case{"12/14/2026", "@d1b", 1, 4, 82531, "12/14/2026"}, Case{"  7", "@n3", 1, 0, 0, "  8"},
          Case{"  1", "@n_5b", -1, 1, 12, "    1"}, Case{"12", "", -2, 0, 0, "10"}}) {
        EXPECT_EQ(spunText(c.text, c.picture, c.steps, c.low, c.high), c.spun) << c.text << " " << c.picture;
    }
    EXPECT_EQ(spinValue("12/14/2026", "@d1b"), 82531);
    EXPECT_EQ(spinValue("", "@d1b"), 0);
}

}  // namespace
}  // namespace krv::ui
