#pragma once
// Adds one row (tab-separated cells) to the export rows of the report being printed.
#include <string_view>

namespace krv {

void addExportRow(std::string_view row);

}  // namespace krv
