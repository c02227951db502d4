/*
 * Builds the Inventory Valuation format form and runs it. The spec carries the inactive check box,
 * the item and cost-code from/to pairs, the arming targets and the two relations used. Item,
 * category and location ranges are then stacked 34 units apart, at tops 40, 74 and 108.
 */
#include "reports/stock/update_in_valuation_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_valuation.h"

namespace krv {
namespace {

using namespace form;

FormatFormSpec valuationForm() {
    FormatFormSpec spec{.member = reportMember("IN Value"),
                        .print = PrintINValuation,
                        .size = {0, 0, 260, 220},
                        .limits = {check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive")
                                       .at(160, 22, 80, 12).history()},
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?POL:CostCodeFrom", "?POL:CostCodeTo"}},
                        .armingTargets = {"?POL:CatTo", "?POL:SelectedCostCodes"},
                        .uses = {RelateINMaster, RelateINLoc}};
    spec.add(itemRange(40));
    spec.add(categoryRange(74));
    spec.add(locationRange(108));
    return spec;
}

}  // namespace
}  // namespace krv

void UpdateINValuationLimits() {
    krv::ReportFormatForm procedure(krv::valuationForm());
    procedure.Run();
}
