/*
 * Keeps up to fourteen report-parameter lines and maps them onto the footer's places. Each place
 * is bound to a report control that reads its line when the report prints. Both set and
 * addToFooter rerun the placement, so either may be called first. The controls capture this
 * object, which must outlive the report's use of them.
 */
#include "frame/reportout/parameter_lines.h"

#include <algorithm>

#include "frame/reportout/report_controls.h"

namespace krv {

namespace {

constexpr int linesPerColumn = 4;

bool indented(const FixedString<100>& line) { return !line.blank() && line.view().front() == ' '; }

}  // namespace

void ParameterLines::set(const std::vector<std::string>& lines) {
    for (std::size_t n = 0; n < limits_.size(); ++n) limits_[n] = n < lines.size() ? lines[n] : std::string{};
    placeInFooter();
}

void ParameterLines::placeInFooter() {
    footerLines_.fill(-1);
    std::size_t used = limits_.size();
    while (used > 0 && limits_[used - 1].blank()) --used;
    int place = 0;
    for (std::size_t n = 0; n < used && place < shown_; ++n) {
        const FixedString<100>& line = limits_[n];
        // A heading is a non-blank, unindented line followed by an indented one; a blank line
        // never counts as indented.
        const bool heading = n + 1 < used && !line.blank() && !indented(line) && indented(limits_[n + 1]);
        const bool endsColumn = place % linesPerColumn == linesPerColumn - 1;
        const int linesLeft = static_cast<int>(used - n);
        // Example: indices 0 to 2 are plain, index 3 is a heading over index 4, and there are 12
        // places. Index 3 reaches place 3, the last of column one, and 3 + 1 + 2 ≤ 12. So place 3
        // stays -1 and the heading starts column two.
        if (heading && endsColumn && place + 1 + linesLeft <= shown_) ++place;
        footerLines_[static_cast<std::size_t>(place++)] = static_cast<int>(n);
    }
}

std::string ParameterLines::footerLine(int place) const {
    const int n = footerLines_.at(static_cast<std::size_t>(place - 1));
    return n < 0 ? std::string{} : line(n + 1);
}

std::vector<std::string> ParameterLines::exportRows() const {
    std::vector<std::string> rows{"", "Report Parameters:"};
    for (int n = 1; n <= exported; ++n)
        if (!limits_[n - 1].blank()) rows.push_back(line(n));
    return rows;
}

void ParameterLines::addToFooter(report::Report& report, int footer, int y, const metafile::Font& font, int lines) {
    constexpr int columnWidth = 2600;
    const int lineHeight = font.height + 30;
    shown_ = std::min(lines, printed);
    placeInFooter();
    for (int n = 0; n < shown_; ++n) {
        addBound(
            report, footer, (n / linesPerColumn) * columnWidth, y + (n % linesPerColumn) * lineHeight, columnWidth - 50,
            [this, n] { return footerLine(n + 1); }, font);
    }
}

}  // namespace krv
