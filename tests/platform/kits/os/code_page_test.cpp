/*
 * Checks the Windows-1252 and UTF-8 conversions in both directions, the replacement character used
 * for UTF-8 that has no Windows-1252 byte or is malformed, and that the UTF-16 conversion uses the
 * same byte table.
 */
#include "platform/kits/os/code_page.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(CodePage, Windows1252ToUtf8AndBack) {
    struct Case {
        std::string windows;
        std::string utf8;
    };
    // Each pair must convert both ways. The case built with an explicit length keeps its embedded
    // zero byte, which both conversions must carry through instead of stopping at it.
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},
        {"\x80 5", "\xE2\x82\xAC 5"},            // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x95", "\xE2\x80\xA2"},                 // bullet of the letter-case popup
        {"\x81", "\xC2\x81"},                     // undefined byte survives a round trip
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(windows1252ToUtf8(c.windows), c.utf8) << c.windows;
        EXPECT_EQ(utf8ToWindows1252(c.utf8), c.windows) << c.windows;
    }
}

TEST(CodePage, UnmappableAndMalformedUtf8BecomeTheReplacement) {
    EXPECT_EQ(utf8ToWindows1252("\xE4\xB8\xAD"), "?");      // a CJK character
    EXPECT_EQ(utf8ToWindows1252("a\xFFz"), "a?z");          // invalid byte
    EXPECT_EQ(utf8ToWindows1252("a\xC3"), "a?");            // cut sequence
    // The overlong two-byte form gives two replacements, one for each rejected byte, while the cut
    // sequence gives only one.
    EXPECT_EQ(utf8ToWindows1252("\xC0\xAF"), "??");         // overlong form
    EXPECT_EQ(utf8ToWindows1252("\xF0\x9F\x98\x80", '_'), "_");
}

TEST(CodePage, Utf16UsesTheWindowsMapping) {
    EXPECT_EQ(windows1252ToUtf16("\x80\x9F\xFF"), (std::u16string{0x20AC, 0x0178, 0x00FF}));
}

}  // namespace
}  // namespace krv
