/*
 * Maps between Windows-1252 bytes and Unicode through one 32-entry table for 0x80 to 0x9F; every
 * other byte is its own code point. Decoding goes byte by byte into UTF-8 or UTF-16. Encoding
 * walks UTF-8 with utf8::next and looks each code point up in the same table. fromUtf8 gathers the
 * characters it cannot hold, and nextByte gives the replacement byte one character at a time.
 */
#include "platform/runtime/core/windows1252.h"

#include <array>
#include <cstdio>

#include "platform/runtime/core/utf8.h"

namespace krv::windows1252 {
namespace {

// Code points of the bytes 0x80 to 0x9F; the rest of the code page equals Latin-1. The
// five undefined bytes keep their own number (C1 controls).
constexpr std::array<char16_t, 32> highBlock = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t malformed = 0xFFFD;

}  // namespace

char32_t codePoint(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? highBlock[byte - 0x80] : byte;
}

std::optional<unsigned char> byteOf(char32_t cp) {
    // U+0080 to U+009F fall through to the search and get nullopt, except the five C1 controls
    // kept in the table; U+20AC is found at index 0 and gives 0x80.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < highBlock.size(); ++i) {
        if (highBlock[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

void appendUtf8(std::string_view bytes, std::string& out) {
    for (char c : bytes) utf8::append(codePoint(static_cast<unsigned char>(c)), out);
}

std::string toUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    appendUtf8(bytes, out);
    return out;
}

std::u16string toUtf16(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    // Every table entry is below U+10000, so each byte becomes one UTF-16 unit.
    for (char c : bytes) out += static_cast<char16_t>(codePoint(static_cast<unsigned char>(c)));
    return out;
}

FromUtf8 fromUtf8(std::string_view utf8) {
    FromUtf8 result;
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t cp = utf8::next(utf8, pos).value_or(malformed);
        std::optional<unsigned char> byte = cp == malformed ? std::nullopt : byteOf(cp);
        if (byte) {
            result.bytes += static_cast<char>(*byte);
            continue;
        }
        result.bytes += replacement;
        // The linear search keeps each character once, in first-seen order; a literal U+FFFD in
        // the input is named the same way as a malformed sequence.
        if (result.unheld.find(cp) == std::u32string::npos) result.unheld += cp;
    }
    return result;
}

unsigned char nextByte(std::string_view utf8, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(utf8[pos]);
    if (lead < 0x80) {
        // ASCII skips the decoder. For other bytes, next advances even over a malformed sequence,
        // so pos always moves.
        ++pos;
        return lead;
    }
    std::optional<char32_t> cp = utf8::next(utf8, pos);
    std::optional<unsigned char> byte = cp ? byteOf(*cp) : std::nullopt;
    return byte ? *byte : static_cast<unsigned char>(replacement);
}

bool isAscii(std::string_view bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

std::string namesOf(std::u32string_view codePoints) {
    std::string out;
    for (std::size_t i = 0; i < codePoints.size(); ++i) {
        // Three names give "A, B and C"; one gives just the name.
        if (i > 0) out += i + 1 == codePoints.size() ? " and " : ", ";
        char name[12];
        std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoints[i]));
        out += name;
    }
    return out;
}

}  // namespace krv::windows1252
