#pragma once
// Adds one row (tab-separated cells) to the export rows of the report being printed.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"

namespace krv {

void addExportRow(std::string_view row);

// Starts the export rows again with a report's own heading rows, for a report whose title
// or columns are known only once it runs: the company, `title`, an empty row, `columnRows`.
void restartExportRows(std::string_view title, const std::vector<std::string>& columnRows);

// A number as an export cell: formatted with `picture` ("@n-19.4"), leading blanks dropped.
std::string exportedNumber(const Decimal& value, std::string_view picture = "@n-19.4");

}  // namespace krv
