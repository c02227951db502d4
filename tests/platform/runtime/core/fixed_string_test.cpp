/*
 * Checks fixed-width texts, which pad with blanks or cut to their width and compare ignoring
 * trailing blanks. It also checks the free helpers: unsigned and case-free comparison,
 * Windows-1252 case mapping, sub and instring counting from 1 and clamping extreme arguments, and
 * leadingNumber, which never fails.
 */
#include "platform/runtime/core/fixed_string.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace krv {
namespace {

TEST(FixedString, AssignTruncatesOrPads) {
    FixedString<5> s("abcdefg");
    EXPECT_EQ(s.str(), "abcde");
    s = "ab";
    EXPECT_EQ(s.str(), "ab   ");
    EXPECT_EQ(s.clipped(), "ab");
    FixedString<3> shorter;
    // Copying into a 3-wide text keeps the first three bytes, padding blank included.
    shorter = s;
    EXPECT_EQ(shorter.str(), "ab ");
    EXPECT_TRUE(FixedString<4>().blank());
    s = std::string_view();  // no bytes at all
    EXPECT_EQ(s.str(), "     ");
}

TEST(FixedString, ComparisonsIgnoreTrailingBlanks) {
    FixedString<8> s("abc");
    EXPECT_TRUE(s == "abc");
    EXPECT_TRUE(s == FixedString<3>("abc"));
    // Only trailing blanks are ignored; a leading blank makes the texts differ.
    EXPECT_FALSE(s == " abc");
    EXPECT_TRUE((s <=> "abd") < 0);
    EXPECT_EQ(compareClipped("ab  ", "ab"), 0);
    EXPECT_LT(compareClipped("ab", "abc"), 0);
    // As unsigned bytes, 0xE9 sorts after 'z'.
    EXPECT_GT(compareClipped("\xE9", "z"), 0) << "bytes compare unsigned";
    EXPECT_EQ(compareClippedNoCase("Caf\xE9  ", "CAF\xC9"), 0);
    EXPECT_LT(compareClippedNoCase("apple", "Banana"), 0);
}

TEST(FixedString, CaseFollowsWindows1252) {
    EXPECT_EQ(upper("abc \xE0\xFE\xF7\xFF\x9A"), "ABC \xC0\xDE\xF7\x9F\x8A");
    EXPECT_EQ(lower("ABC \xC0\xDE\xD7\x9F\x8A"), "abc \xE0\xFE\xD7\xFF\x9A");
    EXPECT_EQ(upper("1-2_3"), "1-2_3");
}

TEST(FixedString, SubAndInstring) {
    constexpr long lowest = std::numeric_limits<long>::min(), highest = std::numeric_limits<long>::max();
    struct SubCase { long start; long length; const char* expected; };
    // Positions before 1 still use up length: start 0 with length 2 covers positions 0 and 1,
    // giving "a". With lowest + 10 and highest the last position is lowest + 10 + highest - 1 = 8,
    // past the end, so all six letters come back.
    const std::vector<SubCase> subs = {
        {1, 3, "abc"}, {4, 10, "def"}, {0, 2, "a"}, {7, 1, ""}, {2, 0, ""}, {6, 1, "f"}, {-1, 4, "ab"},
        // Extreme arguments clamp to the text instead of overflowing.
        {lowest, highest, ""}, {lowest + 10, highest, "abcdef"}, {2, highest, "bcdef"}, {highest, highest, ""},
        {highest, lowest, ""}, {0, lowest, ""},
    };
    for (const SubCase& c : subs) EXPECT_EQ(sub("abcdef", c.start, c.length), c.expected) << c.start << "," << c.length;

    EXPECT_EQ(instring("cd", "abcdcd"), 3);
    // The third argument is the step and the fourth the start: from 4 in steps of 1, the first
    // match is at 5.
    EXPECT_EQ(instring("cd", "abcdcd", 1, 4), 5);
    EXPECT_EQ(instring("cd", "abcdcd", 2, 1), 3);
    EXPECT_EQ(instring("cd", "abcdcd", 2, 2), 0) << "steps of two from 2 never land on 3 or 5";
    EXPECT_EQ(instring("cd", "abcdcd", -1, 5), 5);
    EXPECT_EQ(instring("x", "abc"), 0);
    // An empty search text, or one longer than the text searched, finds nothing.
    EXPECT_EQ(instring("", "abc"), 0);
    EXPECT_EQ(instring("abcd", "abc"), 0);
    EXPECT_EQ(instring("cd", "abcdcd", highest, 1), 0) << "a step past the end stops the search";
    EXPECT_EQ(instring("cd", "abcdcd", lowest, 5), 5);
    EXPECT_EQ(instring("cd", "abcdcd", 1, lowest), 0);
}

TEST(FixedString, LeadingNumberNeverFails) {
    struct Case { const char* text; double value; };
    const std::vector<Case> cases = {
        {"12abc", 12}, {"abc", 0}, {"-3.5x", -3.5}, {"  7", 7}, {"", 0}, {"-", 0}, {"1.", 1}, {".5", 0.5}, {"+4", 4},
    };
    // A leading sign or a lone point still reads as a number, blanks before it are skipped, and
    // text with no number at its start gives 0.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace krv
