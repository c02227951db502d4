#include <gtest/gtest.h>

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

}  // namespace
}  // namespace krv::ui
