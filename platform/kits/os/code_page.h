#pragma once
// Conversions between the module's Windows-1252 bytes and the Unicode forms used at the
// edges (UTF-8 for files and libraries, UTF-16 for wide-character calls).
#include <string>
#include <string_view>

namespace krv {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves undefined map
// to the C1 control of the same value, so a round trip loses nothing.
char16_t windows1252ToCodePoint(unsigned char byte);
std::u16string windows1252ToUtf16(std::string_view text);
std::string windows1252ToUtf8(std::string_view text);

// Malformed UTF-8 becomes U+FFFD; characters beyond the basic plane become surrogate pairs.
std::u16string utf8ToUtf16(std::string_view text);

// Characters without a Windows-1252 byte, and malformed UTF-8, become `replacement`.
std::string utf8ToWindows1252(std::string_view text, char replacement = '?');

}  // namespace krv
