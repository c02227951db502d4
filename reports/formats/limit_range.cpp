#include "reports/formats/limit_range.h"

namespace krv {
namespace {

std::string_view clipped(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

}  // namespace

TextRange TextRange::of(std::uint8_t selected, std::string_view from, std::string_view to) {
    TextRange range;
    if (selected == 0) return range;
    range.from_ = std::string(clipped(from));
    if (!clipped(to).empty()) range.to_ = std::string(clipped(to));
    return range;
}

bool TextRange::contains(std::string_view value) const { return compareKeyText(value, from_) >= 0 && !beyond(value); }

bool TextRange::beyond(std::string_view value) const { return to_ && compareKeyText(value, *to_) > 0; }

NumberRange NumberRange::of(std::uint8_t selected, std::uint32_t from, std::uint32_t to) {
    NumberRange range;
    if (selected == 0) return range;
    range.from_ = from;
    if (to != 0) range.to_ = to;
    return range;
}

}  // namespace krv
