/*
 * Turns the Windows-1252 bytes and UTF-16 units handed to the PDF calls into UTF-8 text or file
 * paths. A wide name goes through UTF-8 and back to Windows-1252 bytes, so both kinds of name end
 * in the same byte spelling.
 */
#include "platform/kits/pdf/pdf_text.h"

#include <cstdint>
#include <cstring>

#include "platform/runtime/core/utf8.h"
#include "platform/runtime/core/windows1252.h"

namespace krv::pdf {

namespace {

bool isBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::optional<std::string> utf8FromAnsi(const char* text, std::size_t maxBytes) {
    if (!text) return std::nullopt;
    std::size_t length = maxBytes ? ::strnlen(text, maxBytes) : std::strlen(text);
    return windows1252::toUtf8(std::string_view(text, length));
}

std::optional<std::string> utf8FromWide(const char16_t* text, std::size_t maxUnits) {
    if (!text) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; text[i] != 0 && (maxUnits == 0 || i < maxUnits); ++i) {
        char32_t c = text[i];
        // A surrogate pair makes one character, so D83D DE00 gives U+1F600; a lone low surrogate,
        // or a high one without its partner inside the limit, refuses the whole text.
        if (c >= 0xD800 && c < 0xDC00) {
            char32_t low = text[i + 1];
            if (low < 0xDC00 || low >= 0xE000 || (maxUnits && i + 1 >= maxUnits)) return std::nullopt;
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            ++i;
        } else if (c >= 0xDC00 && c < 0xE000) {
            return std::nullopt;
        }
        utf8::append(c, out);
    }
    return out;
}

std::optional<std::filesystem::path> pathFromAnsi(const char* name, std::size_t maxBytes) {
    if (!name) return std::nullopt;
    std::string bytes(name, maxBytes ? ::strnlen(name, maxBytes) : std::strlen(name));
    // Only spaces count as blank, so an empty name or "   " is refused while a name made of tabs
    // is not.
    if (isBlank(bytes)) return std::nullopt;
    return std::filesystem::path(bytes);
}

std::optional<std::filesystem::path> pathFromWide(const char16_t* name, std::size_t maxUnits) {
    std::optional<std::string> utf8 = utf8FromWide(name, maxUnits);
    if (!utf8) return std::nullopt;
    windows1252::FromUtf8 bytes = windows1252::fromUtf8(*utf8);
    if (!bytes.unheld.empty() || isBlank(bytes.bytes)) return std::nullopt;
    return std::filesystem::path(bytes.bytes);
}

}  // namespace krv::pdf
