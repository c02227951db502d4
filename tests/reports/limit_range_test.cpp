#include "reports/formats/limit_range.h"

#include <gtest/gtest.h>

namespace krv::test {
namespace {

TEST(TextRange, AnOpenEndHoldsEveryValueThatSortsAfterZ) {
    struct Case {
        std::uint8_t selected;
        const char* from;
        const char* to;
        const char* value;
        bool inside;
        bool beyond;
    };
    const Case cases[] = {
        {0, "C", "D", "zebra", true, false},        // not selected: everything
        {0, "", "", "~tilde", true, false},
        {1, "", "", "zebra", true, false},          // a blank To has no bound
        {1, "C", "", "BOLT", false, false},         // before the From
        {1, "C", "", "\xE9tau", true, false},       // beyond "Z" in the code page
        {1, "C", "D", "D", true, false},            // the bounds are in
        {1, "C", "D ", "D    ", true, false},       // trailing blanks never count
        {1, "C", "D", "DA", false, true},
        {1, "TOOLS", "A", "M", false, true},        // a From after its To holds nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to + " " + c.value);
        const TextRange range = TextRange::of(c.selected, c.from, c.to);
        EXPECT_EQ(range.contains(c.value), c.inside);
        EXPECT_EQ(range.beyond(c.value), c.beyond);
    }
    EXPECT_EQ(TextRange::of(1, "C  ", "").from(), "C");
    EXPECT_EQ(TextRange::of(0, "C", "").from(), "") << "an unselected range scans from the first row";
}

TEST(NumberRange, AZeroToHasNoBound) {
    EXPECT_TRUE(NumberRange::of(1, 5, 0).contains(4000000000u));
    EXPECT_FALSE(NumberRange::of(1, 5, 0).contains(4));
    EXPECT_FALSE(NumberRange::of(1, 5, 9).contains(10));
    EXPECT_TRUE(NumberRange::of(0, 5, 9).contains(1));
}

}  // namespace
}  // namespace krv::test
