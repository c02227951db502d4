// A figure printed on one line of a report is never cut at the edge of its box. A figure
// (digits with their sign, separators, decimal point and marks, less the blanks its picture
// pads it with) drawn wider than its box is set in smaller type until it fits, down to two
// thirds of the designed height; one that does not fit even then prints the overflow mark,
// hashes across the box, as a value too wide for its picture does. Those hashes, the
// picture's own overflow mark, are kept to the box as well, never cut at its edge. Other
// texts are left as designed.
//
//     FittedFigure fitted = fitFigure(control.font, "99 999 999.99", 500);
//     // fitted.font: the smaller type, when the figure needs one; fitted.text: what prints then
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::report {

// A text of digits and the marks pictures put around them ("-1 234.50", "(12.00)", "45.5%").
bool isFigure(std::string_view text1252);

struct FittedFigure {
    std::optional<std::string> text;     // what prints in place of the text given: the figure without
                                         // the picture's padding, or the overflow mark; unset: as given
    std::optional<metafile::Font> font;  // the smaller type the figure fits in; unset: the designed one
};

// How `text1252`, printed in `font` in a box `width` wide, prints whole or marked.
FittedFigure fitFigure(const metafile::Font& font, std::string_view text1252, int width);

}  // namespace krv::report
