#include "frame/reportout/parameter_lines.h"

#include <algorithm>

#include "frame/reportout/report_controls.h"

namespace krv {

void ParameterLines::set(const std::vector<std::string>& lines) {
    for (std::size_t n = 0; n < limits_.size(); ++n) limits_[n] = n < lines.size() ? lines[n] : std::string{};
}

std::vector<std::string> ParameterLines::exportRows() const {
    std::vector<std::string> rows{"", "Report Parameters:"};
    for (int n = 1; n <= exported; ++n)
        if (!limits_[n - 1].blank()) rows.push_back(line(n));
    return rows;
}

void ParameterLines::addToFooter(report::Report& report, int footer, int y, const metafile::Font& font,
                                 int lines) const {
    constexpr int columnWidth = 2600;
    const int lineHeight = font.height + 30;
    for (int n = 0; n < std::min(lines, printed); ++n) {
        const FixedString<100>& limit = limits_[n];
        addBound(report, footer, (n / 4) * columnWidth, y + (n % 4) * lineHeight, columnWidth - 50,
                 [&limit] { return limit.clipped(); }, font);
    }
}

}  // namespace krv
