#pragma once
// UTF-8 one character at a time, for the converters at the system's edges (the page, the
// database, fonts, PDF text, wide-character calls).
//
//     std::size_t pos = 0;
//     while (pos < text.size()) {
//         std::optional<char32_t> c = utf8::next(text, pos);   // nullopt: malformed
//         ...
//     }
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krv::utf8 {

// Decodes the character at `pos` and advances past it. A malformed sequence (a stray
// continuation byte, a cut sequence, an overlong form, a surrogate, a value beyond U+10FFFF)
// gives nullopt and advances past the bytes that were looked at, so that decoding goes on.
std::optional<char32_t> next(std::string_view text, std::size_t& pos);

// Whether `text` is well-formed UTF-8 throughout.
bool valid(std::string_view text);

// Appends the UTF-8 form of one code point (at most U+10FFFF).
void append(char32_t codePoint, std::string& out);

// UTF-16 of UTF-8 text; a malformed sequence becomes U+FFFD and characters beyond the basic
// plane become surrogate pairs.
std::u16string toUtf16(std::string_view text);

}  // namespace krv::utf8
