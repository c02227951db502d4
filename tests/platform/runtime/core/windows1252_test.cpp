/*
 * Tests the conversion between Windows-1252 bytes and Unicode, the reader that walks UTF-8 one
 * byte at a time, and the message form of character names. fromUtf8 returns the bytes, and in
 * unheld it lists the characters it could not hold; each of those becomes '?' in the bytes. The
 * last test checks utf8::toUtf16 on its own.
 */
#include "platform/runtime/core/windows1252.h"

#include <gtest/gtest.h>

#include "platform/runtime/core/utf8.h"

namespace krv {
namespace {

TEST(Windows1252, EveryByteRoundTripsThroughUtf8AndUtf16) {
    std::string all;
    // All 256 byte values are used, so the round trips also cover the bytes the code page leaves
    // undefined.
    for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
    std::string utf8 = windows1252::toUtf8(all);
    windows1252::FromUtf8 back = windows1252::fromUtf8(utf8);
    EXPECT_EQ(back.bytes, all);
    EXPECT_TRUE(back.unheld.empty());
    std::u16string utf16 = windows1252::toUtf16(all);
    // One UTF-16 unit per byte: every code point the table gives lies in the basic plane.
    ASSERT_EQ(utf16.size(), 256u);
    for (int byte = 0; byte < 256; ++byte) {
        char32_t cp = windows1252::codePoint(static_cast<unsigned char>(byte));
        EXPECT_EQ(utf16[static_cast<std::size_t>(byte)], cp) << byte;
        // codePoint and byteOf must undo each other for every byte.
        EXPECT_EQ(windows1252::byteOf(cp), static_cast<unsigned char>(byte)) << byte;
    }
}

// Characters as the page, files and the database give them, and what the system keeps.
TEST(Windows1252, ConvertsFromUtf8AndNamesWhatItCannotHold) {
    struct Case {
        const char* why;
        std::string utf8;
        std::string bytes;
        std::u32string unheld;
    };
    // Each character or malformed piece that cannot be held gives one '?'; unheld lists each
    // distinct character once, in first-seen order, with malformed input recorded as U+FFFD.
    const Case cases[] = {
        {"plain", "plain", "plain", U""},
        {"Latin-1 letter", "caf\xC3\xA9", "caf\xE9", U""},
        {"euro sign", "\xE2\x82\xAC 5", "\x80 5", U""},
        {"quotes of the 0x80 block", "\xE2\x80\x9Cq\xE2\x80\x9D", "\x93q\x94", U""},
        {"undefined 0x81 as its C1 control", "\xC2\x81", "\x81", U""},
        {"undefined 0x8D", "\xC2\x8D", "\x8D", U""},
        {"undefined 0x8F", "\xC2\x8F", "\x8F", U""},
        {"undefined 0x90", "\xC2\x90", "\x90", U""},
        {"undefined 0x9D", "\xC2\x9D", "\x9D", U""},
        {"other C1 control: its byte is the euro", "\xC2\x80", "?", U"\u0080"},
        {"embedded NUL", std::string("a\0b", 3), std::string("a\0b", 3), U""},
        {"emoji, CJK and Greek, each named once", "Lager \xF0\x9F\x98\x80 \xE5\x80\x89\xE5\xBA\xAB \xCE\xA9 \xCE\xA9",
         "Lager ? ?? ? ?", U"\U0001F600\u5009\u5EAB\u03A9"},
        {"invalid byte", "a\xFFz", "a?z", U"\uFFFD"},
        {"cut sequence", "a\xC3", "a?", U"\uFFFD"},
        {"overlong form", "\xC0\xAF", "??", U"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", "?", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        windows1252::FromUtf8 got = windows1252::fromUtf8(c.utf8);
        EXPECT_EQ(got.bytes, c.bytes) << c.why;
        EXPECT_EQ(got.unheld, c.unheld) << c.why;
        std::string byByte;   // the in-place reader used by comparisons agrees
        // nextByte moves pos past one character or malformed piece by itself, so the loop has no
        // increment.
        for (std::size_t pos = 0; pos < c.utf8.size();) byByte += static_cast<char>(windows1252::nextByte(c.utf8, pos));
        EXPECT_EQ(byByte, c.bytes) << c.why;
    }
}

TEST(Windows1252, NamesCharactersForAMessage) {
    EXPECT_EQ(windows1252::namesOf(U"\u03A9"), "U+03A9");
    // Names are written as U+ and at least four hex digits, joined by commas and a final "and".
    EXPECT_EQ(windows1252::namesOf(U"\U0001F600\u5009\u03A9"), "U+1F600, U+5009 and U+03A9");
}

TEST(Utf8, ToUtf16PairsBeyondTheBasicPlaneAndMarksMalformedInput) {
    // A character beyond the basic plane becomes a surrogate pair, and a malformed byte becomes
    // U+FFFD.
    EXPECT_EQ(utf8::toUtf16("\xE2\x82\xAC\xF0\x9F\x98\x80"), (std::u16string{0x20AC, 0xD83D, 0xDE00}));
    EXPECT_EQ(utf8::toUtf16("a\xFF"), (std::u16string{u'a', 0xFFFD}));
}

}  // namespace
}  // namespace krv
