// Text measurement with the fonts the page renderer draws with. A face name such as
// "Arial" or "Arial Narrow" is resolved through fontconfig exactly as the renderer
// resolves it (to the Liberation fonts that stand in for them), and widths come from
// the font's own advance widths through FreeType. Sizes and results are thousandths
// of an inch; texts are Windows-1252 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::report {

// Width of the text set in the font (font.height is the em height).
int textWidth(const metafile::Font& font, std::string_view text1252);

// Distance from one line's top to the next line's top.
int lineHeight(const metafile::Font& font);

// Distance from a line's top to its baseline.
int ascent(const metafile::Font& font);

// Breaks the text into lines no wider than width: at blanks where possible, inside a
// word only when the word alone is too wide. A line feed (or CR LF) always breaks.
std::vector<std::string> wrapText(const metafile::Font& font, std::string_view text1252, int width);

// The font for one line of `text1252` in a column `width` wide: `font` itself when the text
// fits, else the same face made smaller until it fits, but never below `smallestHeight`.
metafile::Font fittedFont(const metafile::Font& font, std::string_view text1252, int width, int smallestHeight);

// The font file a face resolves to (for diagnostics and tests); empty when none.
std::string fontFile(const metafile::Font& font);

}  // namespace krv::report
