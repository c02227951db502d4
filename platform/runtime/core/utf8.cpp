/*
 * Decodes and encodes UTF-8 by hand: next reads one code point and rejects overlong, surrogate and
 * out-of-range values, and append writes one; toUtf16 and valid are loops over next.
 */
#include "platform/runtime/core/utf8.h"

namespace krv::utf8 {

std::optional<char32_t> next(std::string_view text, std::size_t& pos) {
    auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // Leads C0, C1 and F5 to FF can only start overlong or out-of-range forms, and 80 to BF are
    // continuation bytes, so all of them give -1.
    int extra = lead >= 0xF5 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
    if (extra < 0) return std::nullopt;
    // Keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F is 3, then (3 << 6) | 0x29 gives
    // U+00E9.
    char32_t cp = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size()) return std::nullopt;
        auto follow = static_cast<unsigned char>(text[pos]);
        if ((follow & 0xC0) != 0x80) return std::nullopt;
        cp = (cp << 6) | (follow & 0x3F);
        ++pos;
    }
    static constexpr char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by the count of continuation bytes: E0 80 80 decodes to 0, which is below 0x800, so
    // it is rejected as overlong.
    if (cp < smallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

void append(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        char32_t cp = next(text, pos).value_or(U'\uFFFD');
        if (cp >= 0x10000) {
            // U+1F600: 0xF600 splits into high 0x3D and low 0x200, giving D83D DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

bool valid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();)
        if (!next(text, pos)) return false;
    return true;
}

}  // namespace krv::utf8
