/*
 * Converts between Windows-1252 bytes and Unicode. Bytes outside 0x80 to 0x9F are their own code
 * points, and that range goes through one table used in both directions. appendUtf8 encodes UTF-8
 * and decodeUtf8 decodes it strictly, rejecting overlong forms, surrogates and values above
 * U+10FFFF. Callers put a replacement for each rejected sequence and carry on after the bytes it
 * looked at.
 */
#include "platform/kits/os/code_page.h"

#include <array>
#include <cstdint>

namespace krv {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Inverse of the table by linear search over its 32 entries: a code point found at index i gives
// byte 0x80 + i, and one not found gives -1.
int codePointToWindows1252(char32_t codePoint) {
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint) return static_cast<int>(0x80 + i);
    }
    return -1;
}

// Called only with char16_t values, so three bytes suffice. For example, 0xE9 gives 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; returns -1 for a malformed one and advances past
// the bytes that were looked at.
long decodeUtf8(std::string_view text, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // Leads 0xC2 to 0xDF take one continuation byte, 0xE0 to 0xEF two and 0xF0 to 0xF4 three. 0x80
    // to 0xC1 are continuation bytes or overlong two-byte leads, and are rejected.
    int extra = lead >= 0xF0 && lead < 0xF5 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0 || lead >= 0xF5) return -1;
    // 0x3F >> extra keeps the lead's payload bits: 5 for two-byte, 4 for three-byte and 3 for
    // four-byte sequences.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // A sequence cut off at the end is malformed. A byte that is not a continuation is not
        // consumed, so decoding resumes at it.
        if (pos >= text.size()) return -1;
        auto next = static_cast<unsigned char>(text[pos]);
        if ((next & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (next & 0x3F);
        ++pos;
    }
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms: E0 80 80 decodes to 0, below the three-byte minimum of 0x800.
    if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return static_cast<long>(cp);
}

}  // namespace

char16_t windows1252ToCodePoint(unsigned char byte) {
    // Only 0x80 to 0x9F go through the table.
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

std::u16string windows1252ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char c : text) out += windows1252ToCodePoint(static_cast<unsigned char>(c));
    return out;
}

std::string windows1252ToUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) appendUtf8(out, windows1252ToCodePoint(static_cast<unsigned char>(c)));
    return out;
}

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        long cp = decodeUtf8(text, pos);
        if (cp < 0) {
            out += u'\uFFFD';
        } else if (cp >= 0x10000) {
            // Surrogate pair: U+1F600 minus 0x10000 is 0xF600, giving high 0xD800 + 0x3D = 0xD83D
            // and low 0xDC00 + 0x200 = 0xDE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string utf8ToWindows1252(std::string_view text, char replacement) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        long cp = decodeUtf8(text, pos);
        // One replacement per malformed sequence or unmappable character.
        int byte = cp < 0 ? -1 : codePointToWindows1252(static_cast<char32_t>(cp));
        out += byte < 0 ? replacement : static_cast<char>(byte);
    }
    return out;
}

}  // namespace krv
