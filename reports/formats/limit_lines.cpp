/*
 * Builds the parameter lines from the bounds as stored, looking up fiscal period names through the
 * shared GLF buffer.
 */
#include "reports/formats/limit_lines.h"

#include "frame/row_lookup.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/data/key_order.h"
#include "records/gl_fiscal.h"
#include "records/po_limits.h"
#include "reports/formats/limit_range.h"

namespace krv {
std::string rangeLine(std::string_view plural, std::string_view single, std::string_view from, std::string_view to) {
    // With a single name and equal bounds, one value is shown: CatFrom and CatTo both TOOLS give
    // "Selected Category: TOOLS". Items passes no single name, so it always shows the range.
    if (!single.empty() && compareKeyText(from, to) == 0) return "Selected " + std::string(single) + ": " + clip(from);
    return "Selected " + std::string(plural) + ": " + clip(from) + " TO " + clip(to);
}

std::string fiscalPeriodName(std::uint32_t period, ReadStatus& status) {
    // Only the low 16 bits of the period go into the key.
    GLF.FiscalPeriod = static_cast<std::uint16_t>(period & 0xFFFF);
    (void)lookUp(GLFiscal, GLFiscalRecord::KeyFiscalPeriodDown, status);  // a period not on file has no name
    return GLF.FiscalPeriodName.clipped();
}

std::string fiscalPeriodLine(std::uint32_t from, std::uint32_t to, ReadStatus& status) {
    const std::string fromText = "(" + std::to_string(from) + ")" + fiscalPeriodName(from, status);
    // Equal bounds give one period: 3 and 3 give "Fiscal Period (3)" followed by its name.
    if (from == to) return "Fiscal Period " + fromText;
    return "Fiscal Periods: " + fromText + " to (" + std::to_string(to) + ")" + fiscalPeriodName(to, status);
}

ReportLimitLines itemLimitLines() {
    ReportLimitLines limits;
    std::vector<std::string>& lines = limits.lines;
    if (POL.SelectedPONumbers.value == 1) lines.push_back(rangeLine("Items", "", POL.POFrom.view(), POL.POTo.view()));
    if (POL.SelectedCat.value == 1)
        lines.push_back(rangeLine("Categories", "Category", POL.CatFrom.view(), POL.CatTo.view()));
    // A 0 in Unreconciled adds the exclusion line; any other value adds nothing.
    if (POL.Unreconciled.value == 0) lines.push_back("Inactive Items Excluded");
    return limits;
}

}  // namespace krv
