/*
 * Implements the byte-string helpers behind FixedString: blank clipping, Windows-1252 case
 * mapping, 1-based substring and search, and numeric-prefix parsing. Comparisons clip both sides
 * first and compare bytes as unsigned values, optionally through upperByte, so trailing blanks
 * never decide an order and case-insensitive order follows the same mapping upper() applies.
 */
#include "platform/runtime/core/fixed_string.h"

#include <cstdlib>

#include "platform/runtime/core/ascii_text.h"

namespace krv {

// Windows-1252 letters with a case partner: a-z, the accented range à..þ (but ÷),
// and the four letters š œ ž ÿ whose capitals sit in the 0x80 block.
unsigned char upperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
        case 0x9A: return 0x8A;
        case 0x9C: return 0x8C;
        case 0x9E: return 0x8E;
        case 0xFF: return 0x9F;
        default: return c;
    }
}

namespace {

// Maps the capitals that upperByte produces back to their small letters; every other byte is
// returned unchanged.
unsigned char lowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 0x20);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 0x20);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

// Clips both sides, compares the common length byte by byte after `map`, then lets the shorter
// text sort first: "ab  " equals "ab", and "ab" is below "abc" (-1).
template <class Map>
int compareBytes(std::string_view a, std::string_view b, Map map) {
    a = clippedView(a);
    b = clippedView(b);
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char x = map(static_cast<unsigned char>(a[i]));
        unsigned char y = map(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace

// Only spaces count as padding; a trailing tab or any other byte stops the clipping.
std::string_view clippedView(std::string_view text) {
    std::size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ') --n;
    return text.substr(0, n);
}

std::string clip(std::string_view text) { return std::string(clippedView(text)); }

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(upperByte(static_cast<unsigned char>(c)));
    return out;
}

std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(lowerByte(static_cast<unsigned char>(c)));
    return out;
}

std::string sub(std::string_view text, long start, long length) {
    // The first and last positions taken, worked out wide so that no start or length overflows.
    const __int128 first = std::max<__int128>(start, 1);
    // E.g. sub("hello", 0, 3): first is 1 and last is min(2, 5) = 2, giving "he"; a start past the
    // end or a length below 1 makes first exceed last and gives an empty string.
    const __int128 last = std::min<__int128>(static_cast<__int128>(start) + length - 1, text.size());
    if (first > last) return {};
    return std::string(text.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(last - first + 1)));
}

long instring(std::string_view needle, std::string_view haystack, long step, long start) {
    // last is the final 1-based start at which the needle still fits: "lo" in "hello" gives 4.
    long last = static_cast<long>(haystack.size()) - static_cast<long>(needle.size()) + 1;
    if (needle.empty() || step == 0 || last < 1) return 0;
    // The step may be negative to search backwards from start; the loop ends once pos leaves
    // 1..last or the next step would overflow long.
    for (long pos = start; pos >= 1 && pos <= last;) {
        if (haystack.substr(static_cast<std::size_t>(pos - 1), needle.size()) == needle) return pos;
        if (__builtin_add_overflow(pos, step, &pos)) break;
    }
    return 0;
}

int compareClipped(std::string_view a, std::string_view b) {
    return compareBytes(a, b, [](unsigned char c) { return c; });
}

int compareClippedNoCase(std::string_view a, std::string_view b) { return compareBytes(a, b, upperByte); }

bool equalsClipped(std::string_view a, std::string_view b) { return clippedView(a) == clippedView(b); }

std::string_view numericPrefix(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    std::size_t i = begin;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
    // A point joins the number only when a digit follows it, so "12." gives "12" and ".5" gives
    // ".5"; a lone sign or point has no digits and yields empty.
    if (i + 1 < text.size() && text[i] == '.' && isAsciiDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && isAsciiDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return {};
    return text.substr(begin, i - begin);
}

double leadingNumber(std::string_view text) {
    // Copied into a string because strtod needs a terminating nul, which a view does not promise.
    std::string number(numericPrefix(text));
    return number.empty() ? 0.0 : std::strtod(number.c_str(), nullptr);
}

}  // namespace krv
