#include "reports/formats/limit_lines.h"

#include "reports/formats/limit_range.h"

namespace krv {
namespace {

std::string clipped(std::string_view text) {
    const auto end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string{} : std::string(text.substr(0, end + 1));
}

}  // namespace

std::string rangeLine(std::string_view plural, std::string_view single, std::string_view from, std::string_view to) {
    if (!single.empty() && comparePadded(from, to) == 0)
        return "Selected " + std::string(single) + ": " + clipped(from);
    return "Selected " + std::string(plural) + ": " + clipped(from) + " TO " + clipped(to);
}

}  // namespace krv
