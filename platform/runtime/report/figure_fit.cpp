#include "platform/runtime/report/figure_fit.h"

#include <algorithm>

#include "platform/runtime/report/font_metrics.h"

namespace krv::report {

bool isFigure(std::string_view text1252) {
    bool digit = false;
    for (const char c : text1252) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (std::string_view(" ,.-+()%$").find(c) == std::string_view::npos)
            return false;
    }
    return digit;
}

namespace {

// The hashes a picture prints for a value too wide for it.
bool isOverflowMark(std::string_view text1252) {
    return !text1252.empty() && text1252.find_first_not_of('#') == std::string_view::npos;
}

FittedFigure overflowMarkAcross(const metafile::Font& font, int width) {
    const int hashWidth = std::max(1, textWidth(font, "#"));
    return {.text = std::string(static_cast<std::size_t>(std::max(1, width / hashWidth)), '#'), .font = std::nullopt};
}

}  // namespace

FittedFigure fitFigure(const metafile::Font& font, std::string_view text1252, int width) {
    // The blanks a picture pads a figure with on its left are no part of it.
    const std::string_view figure = text1252.substr(std::min(text1252.find_first_not_of(' '), text1252.size()));
    const bool marked = isOverflowMark(figure);
    if (width <= 0 || !(marked || isFigure(figure)) || textWidth(font, figure) <= width) return {};
    if (marked) return overflowMarkAcross(font, width);
    metafile::Font smaller = fittedFont(font, figure, width, font.height * 2 / 3);
    if (textWidth(smaller, figure) <= width) return {.text = std::string(figure), .font = std::move(smaller)};
    return overflowMarkAcross(font, width);
}

}  // namespace krv::report
