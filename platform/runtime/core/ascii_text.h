#pragma once
// The runtime reads numbers, pictures, expressions and settings as plain ASCII, whatever the
// locale: a digit is 0 to 9, a blank is what the caller says it is.
#include <string_view>

namespace krv {

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// `text` without the `blanks` before and after it.
constexpr std::string_view trimBlanks(std::string_view text, std::string_view blanks = " ") {
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace krv
