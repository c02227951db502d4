#include "platform/runtime/data/text_encoding.h"

#include <array>

namespace krv {
namespace {

// Code points of bytes 0x80..0x9F; the five bytes 1252 leaves undefined keep their number.
constexpr std::array<char16_t, 32> highControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t codePointOf(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? highControls[byte - 0x80] : byte;
}

unsigned char byteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
    for (std::size_t i = 0; i < highControls.size(); ++i) {
        if (highControls[i] == cp) return static_cast<unsigned char>(0x80 + i);
    }
    return '?';
}

}  // namespace

void appendUtf8(const char* bytes, std::size_t size, std::string& out) {
    for (std::size_t i = 0; i < size; ++i) {
        char32_t cp = codePointOf(static_cast<unsigned char>(bytes[i]));
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
}

bool isAscii(const char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    }
    return true;
}

unsigned char nextCp1252(const unsigned char* utf8, std::size_t size, std::size_t& pos) {
    unsigned char lead = utf8[pos++];
    if (lead < 0x80) return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0) return '?';  // a stray continuation byte
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= size || (utf8[pos] & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (utf8[pos++] & 0x3F);
    }
    return byteOf(cp);
}

void fillFromUtf8(const unsigned char* utf8, std::size_t size, char* field, std::size_t width) {
    std::size_t out = 0;
    std::size_t pos = 0;
    while (pos < size && out < width) field[out++] = static_cast<char>(nextCp1252(utf8, size, pos));
    for (; out < width; ++out) field[out] = ' ';
}

unsigned char upperCp1252(unsigned char byte) {
    if (byte >= 'a' && byte <= 'z') return byte - 0x20;
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7) return byte - 0x20;
    switch (byte) {
        case 0x9A: return 0x8A;  // š
        case 0x9C: return 0x8C;  // œ
        case 0x9E: return 0x8E;  // ž
        case 0xFF: return 0x9F;  // ÿ
        default: return byte;
    }
}

}  // namespace krv
