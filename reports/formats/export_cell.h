#pragma once
// A text cell of a report's export row, left-aligned and clipped as the export's cells are
// (numbers: exportedNumber in frame/reportout/export_row.h).
//
//     addExportRow(exportCell(formatPicture(date, "@d1")) + "\t" + exportedNumber(quantity, "@n-19.4"));
#include <string>
#include <string_view>

namespace krv {

// `text` without its leading and trailing blanks.
std::string exportCell(std::string_view text);

}  // namespace krv
