#include "reports/formats/limit_range.h"

#include <algorithm>

namespace krv {
namespace {

std::string_view clipped(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

int comparePadded(std::string_view a, std::string_view b) {
    const std::size_t length = std::max(a.size(), b.size());
    for (std::size_t n = 0; n < length; ++n) {
        const auto left = static_cast<unsigned char>(n < a.size() ? a[n] : ' ');
        const auto right = static_cast<unsigned char>(n < b.size() ? b[n] : ' ');
        if (left != right) return left < right ? -1 : 1;
    }
    return 0;
}

TextRange TextRange::of(std::uint8_t selected, std::string_view from, std::string_view to) {
    TextRange range;
    if (selected == 0) return range;
    range.from_ = std::string(clipped(from));
    if (!clipped(to).empty()) range.to_ = std::string(clipped(to));
    return range;
}

bool TextRange::contains(std::string_view value) const {
    return comparePadded(value, from_) >= 0 && !beyond(value);
}

bool TextRange::beyond(std::string_view value) const { return to_ && comparePadded(value, *to_) > 0; }

NumberRange NumberRange::of(std::uint8_t selected, std::uint32_t from, std::uint32_t to) {
    NumberRange range;
    if (selected == 0) return range;
    range.from_ = from;
    if (to != 0) range.to_ = to;
    return range;
}

}  // namespace krv
