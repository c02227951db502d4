#pragma once
// Adds one row (tab-separated cells) to the export rows of the report being printed.
#include <string>
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

void addExportRow(std::string_view row);

// A number as an export cell: formatted with `picture` ("@n-19.4"), leading blanks dropped.
std::string exportedNumber(const Decimal& value, std::string_view picture);

}  // namespace krv
