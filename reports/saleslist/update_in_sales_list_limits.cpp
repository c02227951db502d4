#include "reports/saleslist/update_in_sales_list_limits.h"

#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/saleslist/print_in_sales_list.h"

namespace krv {
namespace {

using namespace form;

// The sales levels a price is kept at.
constexpr long lowestLevel = 0;
constexpr long highestLevel = 255;

FormatFormSpec salesListForm() {
    FormatFormSpec spec{.member = reportMember("IN Sales Level List"),
                        .print = PrintINSalesList,
                        .size = {0, 0, 260, 200},
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?POL:RefFrom", "?POL:RefTo"}},
                        .uses = {RelateINMaster}};
    spec.add(itemRange(40));
    spec.limits.push_back(
        check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(170, 40, 80, 12).history());
    spec.add({.parts = {check("?POL:SelectedRef", POL.SelectedRef, "Select Sales Levels").at(8, 74, 90, 12).history(),
                        spin(&POLimitsRecord::RefFrom, "From", "@n13b", lowestLevel, highestLevel)
                            .promptAt(16, 88, 20, 10)
                            .at(40, 88, 50, 12)
                            .history(),
                        spin(&POLimitsRecord::RefTo, "To", "@n13b", lowestLevel, highestLevel)
                            .promptAt(138, 88, 12, 10)
                            .at(152, 88, 50, 12)
                            .history()},
              .selectBox = "?POL:SelectedRef",
              .controls = {"?POL:RefFrom", "?POL:RefTo"}});
    spec.add(categoryRange(108));
    return spec;
}

}  // namespace
}  // namespace krv

void UpdateINSalesListLimits() {
    krv::ReportFormatForm procedure(krv::salesListForm());
    procedure.Run();
}
