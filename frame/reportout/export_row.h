#pragma once
// The export rows of the report being printed (GLO.RXQUEUE): a report starts them with its
// heading rows and adds one row (tab-separated cells) per printed line. From the heading rows
// on, the rows go to a file in the temporary folder as they are made, so that a report of
// any length holds only a few of them; the export reads them back from there.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/decimal.h"

namespace krv {

void addExportRow(std::string_view row);

// Starts the export rows again with a report's heading rows: the company, `title`, an empty
// row, `columnRows`. A report whose title or columns are known only once it runs calls it
// again then.
void restartExportRows(std::string_view title, const std::vector<std::string>& columnRows);

// A number as an export cell: formatted with `picture` ("@n-19.4"), leading blanks dropped.
std::string exportedNumber(const Decimal& value, std::string_view picture = "@n-19.4");

}  // namespace krv
