#pragma once
// The parameter lines the reports share for a selected range, from the bounds as stored
// (a blank To shows as nothing after " TO ").
//
//     rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view());            // "Selected Items: A TO "
//     rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view());   // "Selected Category: TOOLS"
//     fiscalPeriodLine(2, 5, limits.read);                          // "Fiscal Periods: (2)Feb to (5)May"
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/reportout/report_limit_lines.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

// "Selected " + plural + ": " + From + " TO " + To; with a `single` name, "Selected " + single +
// ": " + From when From equals To.
std::string rangeLine(std::string_view plural, std::string_view single, std::string_view from, std::string_view to);

// The name of fiscal period `period` (its low 16 bits), blank when no period has that number
// (GLFiscal open); a read that failed is added to `status`.
std::string fiscalPeriodName(std::uint32_t period, ReadStatus& status);

// "Fiscal Periods: (" + From + ")" + its name + " to (" + To + ")" + its name, or "Fiscal
// Period (" + From + ")" + its name when From equals To; a failed read of a name is added to
// `status`.
std::string fiscalPeriodLine(std::uint32_t from, std::uint32_t to, ReadStatus& status);
// The lines of a format of an item range, a category range and "Include Inactive" (the
// format in POL), those that apply: "Selected Items: ...", "Selected Categories: ..." or
// "Selected Category: ...", "Inactive Items Excluded". They read nothing.
ReportLimitLines itemLimitLines();

}  // namespace krv
