#pragma once
// The report-parameter lines of a run printed from a saved format: what the format asked
// for, printed in the page footer (lines 1 to 12, three columns of four) and exported after
// the rows (lines 1 to 9). Line 1 names the report on the menu, line 2 the format's title,
// the rest are the report's own limits. A heading whose list follows it (lines that begin
// with blanks) never ends a footer column alone: when the lines still fit, it starts the next
// column above its list.
//
//     ParameterLines limits;
//     limits.addToFooter(report, footer, 300, font);
//     limits.set({"Inventory > Reports > Item Reorder Report", "Report Title: " + title, "Inactive Items Excluded"});
#include <array>
#include <string>
#include <vector>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/report/report.h"

namespace krv {

class ParameterLines {
public:
    static constexpr int kept = 14;       // lines beyond are dropped
    static constexpr int printed = 12;    // in the page footer
    static constexpr int exported = 9;    // after the export rows

    ParameterLines() { placeInFooter(); }

    // Line n of `lines` becomes LIMITn (each cut at 100 characters); the other lines are blank.
    void set(const std::vector<std::string>& lines);
    // The line printed in footer place n (1 to 12, down each column of four, then across).
    std::string footerLine(int place) const;
    std::string line(int n) const { return limits_.at(n - 1).clipped(); }   // 1-based

    // The rows an exported report ends with: an empty row, "Report Parameters:" and each
    // line up to the ninth that is not blank.
    std::vector<std::string> exportRows() const;

    // Controls for lines 1 to `lines` (at most 12) in the band `footer`, from `y` down, in
    // columns of four lines.
    void addToFooter(report::Report& report, int footer, int y, const metafile::Font& font, int lines = printed);

private:
    void placeInFooter();

    std::array<FixedString<100>, kept> limits_{};
    int shown_ = printed;                     // the footer's places
    std::array<int, printed> footerLines_{};  // per footer place, the line's index; -1 for none
};

}  // namespace krv
