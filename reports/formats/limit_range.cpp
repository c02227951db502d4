/*
 * Builds the range limits a report applies from a format's stored fields: an unselected range
 * stays empty and holds everything, and a To that is blank or zero leaves no upper bound.
 */
#include "reports/formats/limit_range.h"

#include "platform/runtime/core/fixed_string.h"

namespace krv {
TextRange TextRange::of(std::uint8_t selected, std::string_view from, std::string_view to) {
    TextRange range;
    if (selected == 0) return range;
    range.from_ = std::string(clippedView(from));
    // A To that clips to nothing leaves to_ empty, so beyond never stops a scan on it.
    if (!clippedView(to).empty()) range.to_ = std::string(clippedView(to));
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
