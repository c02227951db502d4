#pragma once
// A cell of a report's export row: a value in the picture the report names, then left-aligned
// and clipped, as the export's cells are.
//
//     addExportRow(INM.ItemID.clipped() + "\t" + exportCell(INM.OnHand.get(), "@n-19.4"));
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

// `text` without its leading and trailing blanks.
std::string exportCell(std::string_view text);

std::string exportCell(const Decimal& value, std::string_view picture);

}  // namespace krv
