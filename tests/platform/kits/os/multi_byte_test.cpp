/*
 * Checks how MultiByteToWideChar measures and then converts, how it handles explicit lengths with
 * UTF-8 input, and the failures that leave the output buffer untouched.
 */
#include "platform/kits/os/multi_byte.h"

#include <gtest/gtest.h>

#include "platform/kits/os/last_error.h"
#include "platform/kits/os/windows_types.h"

namespace krv {
namespace {

TEST(MultiByteToWideChar, MeasuresThenConvertsWithTheTerminator) {
    const char* text = "Caf\xE9 \x80";
    // With length -1 the terminator is counted, so six bytes plus the zero give 7 units.
    int needed = MultiByteToWideChar(codePageAnsi, 0, text, -1, nullptr, 0);
    ASSERT_EQ(needed, 7);
    char16_t wide[7];
    ASSERT_EQ(MultiByteToWideChar(codePageAnsi, 0, text, -1, wide, needed), 7);
    EXPECT_EQ(std::u16string(wide, 7), (std::u16string{u'C', u'a', u'f', 0xE9, u' ', 0x20AC, 0}));
}

TEST(MultiByteToWideChar, Utf8AndExplicitLengths) {
    char16_t wide[4];
    // The seven bytes hold a three-byte and a four-byte UTF-8 sequence. The second needs a
    // surrogate pair, which gives 3 units, and with an explicit length no terminator is added.
    EXPECT_EQ(MultiByteToWideChar(codePageUtf8, 0, "\xE2\x82\xAC\xF0\x9F\x98\x80", 7, wide, 4), 3);
    EXPECT_EQ(std::u16string(wide, 3), (std::u16string{0x20AC, 0xD83D, 0xDE00}));
}

TEST(MultiByteToWideChar, RefusesASmallBufferOrUnknownCodePage) {
    char16_t wide[4] = {u'x', u'x', u'x', u'x'};
    // Five characters plus the terminator need 6 units, which is more than the 4 offered.
    EXPECT_EQ(MultiByteToWideChar(codePageAnsi, 0, "12345", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), winerror::insufficientBuffer);
    EXPECT_EQ(wide[0], u'x');
    EXPECT_EQ(MultiByteToWideChar(932, 0, "abc", -1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), winerror::invalidParameter);
}

}  // namespace
}  // namespace krv
