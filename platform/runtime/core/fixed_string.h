#pragma once
// Fixed-width, blank-padded byte strings (Windows-1252), the form every STRING field of a
// record and every string global has. Comparisons ignore trailing blanks.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/runtime/core/field_types.h"

namespace krv {

// Operations on plain byte strings that the module uses everywhere.
std::string clip(std::string_view text);                                  // trailing blanks removed
std::string_view clippedView(std::string_view text);                      // the same, in place
std::string upper(std::string_view text);                                 // Windows-1252 aware
unsigned char upperByte(unsigned char byte);                              // one letter of it
std::string lower(std::string_view text);
std::string sub(std::string_view text, long start, long length);          // 1-based, clamps
long instring(std::string_view needle, std::string_view haystack, long step = 1, long start = 1);
int compareClipped(std::string_view a, std::string_view b);               // ignores trailing blanks
int compareClippedNoCase(std::string_view a, std::string_view b);
bool equalsClipped(std::string_view a, std::string_view b);
double leadingNumber(std::string_view text);                              // "12abc" -> 12, "abc" -> 0
// The leading numeric part of `text` after leading blanks: optional sign, digits, optional
// point and places ("-3.5x" -> "-3.5"); empty when there is none.
std::string_view numericPrefix(std::string_view text);

template <std::size_t N>
struct FixedString {
    static constexpr FieldType fieldType = FieldType::String;
    static constexpr std::size_t width = N;

    char bytes[N];

    FixedString() { std::memset(bytes, ' ', N); }
    FixedString(std::string_view text) { assign(text); }  // NOLINT: implicit like the runtime's assignment
    FixedString& operator=(std::string_view text) { assign(text); return *this; }
    template <std::size_t M>
    FixedString& operator=(const FixedString<M>& other) { assign(other.view()); return *this; }

    // Truncates to N bytes or pads with blanks.
    void assign(std::string_view text) {
        std::size_t n = std::min(text.size(), N);
        if (n > 0) std::memcpy(bytes, text.data(), n);  // an empty view may have no data at all
        std::memset(bytes + n, ' ', N - n);
    }
    void clear() { std::memset(bytes, ' ', N); }

    std::string_view view() const { return std::string_view(bytes, N); }  // all N bytes
    std::string str() const { return std::string(bytes, N); }
    std::string clipped() const { return clip(view()); }
    bool blank() const { return clipped().empty(); }
    operator std::string_view() const { return view(); }  // NOLINT

    friend bool operator==(const FixedString& a, std::string_view b) { return equalsClipped(a.view(), b); }
    template <std::size_t M>
    friend bool operator==(const FixedString& a, const FixedString<M>& b) { return equalsClipped(a.view(), b.view()); }
    friend std::strong_ordering operator<=>(const FixedString& a, std::string_view b) {
        return compareClipped(a.view(), b) <=> 0;
    }
};

}  // namespace krv
