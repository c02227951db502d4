/*
 * Builds and runs the form for one saved Price by Sales Level format: salesListForm lays out the
 * item range, the inactive check, a grouped From and To of sales levels and the category range,
 * each bound to a POL field that SalesListLimits::ofFormat and salesListLimitLines read back.
 */
#include "reports/saleslist/update_in_sales_list_limits.h"

#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/saleslist/print_in_sales_list.h"

namespace krv {
namespace {

using namespace form;

// The sales levels a format chooses among.
constexpr long lowestLevel = 0;
// The level spins stop at 10, narrower than the 0 to 255 levels listSalesPrices accepts.
constexpr long highestLevelLimit = 10;

FormatFormSpec salesListForm() {
    FormatFormSpec spec{.member = reportMember("IN Sales Level List"),
                        .print = PrintINSalesList,
                        .printText = "&Print",
                        .size = {0, 0, 260, 214},
                        .icon = "IN.ICO",
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?POL:RefFrom", "?POL:RefTo"}},
                        .uses = {RelateINMaster}};
    spec.add(itemRange(40));
    spec.limits.push_back(
        check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(170, 40, 80, 12).history());
    // SelectedRef turns the level range on; ofFormat ignores RefFrom and RefTo while it is 0.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedRef", POL.SelectedRef, "Select Sales Levels").at(8, 74, 90, 12).history(),
         .selectBox = "?POL:SelectedRef",
         .group = "?LEVELGROUP",
         .caption = "Sales Levels",
         .y = 74,
         .held = {spin(&POLimitsRecord::RefFrom, "From", "@n13b", lowestLevel, highestLevelLimit)
                      .promptAt(16, 94, 20, 10)
                      .at(40, 94, 50, 12)
                      .history(),
                  spin(&POLimitsRecord::RefTo, "To", "@n13b", lowestLevel, highestLevelLimit)
                      .promptAt(138, 94, 12, 10)
                      .at(152, 94, 50, 12)
                      .history()}}));
    spec.add(categoryRange(108));
    return spec;
}

}  // namespace
}  // namespace krv

// The form is used as it is, with no window of its own.
void UpdateINSalesListLimits() {
    krv::ReportFormatForm procedure(krv::salesListForm());
    procedure.Run();
}
