/*
 * Builds the Inventory Stock Status format form and runs it. After the item, category and location
 * ranges are added at tops 40, 74 and 108, three more limits are appended. They are the inactive
 * check box and a "no quantity on hand" check box whose caption continues on a separate prompt
 * line. primeDefaults sets POL.SortDetail to "I".
 */
#include "reports/stock/update_in_stock_stat_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_stock_status.h"

namespace krv {
namespace {

using namespace form;

FormatFormSpec stockStatusForm() {
    FormatFormSpec spec{.member = reportMember("IN Stock"),
                        .print = PrintINStockStatus,
                        .size = {0, 0, 260, 236},
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?POL:CostCodeFrom", "?POL:CostCodeTo"}},
                        .armingTargets = {"?POL:CatTo", "?POL:SelectedCostCodes"},
                        .uses = {RelateINMaster, RelateINLoc},
                        .primeDefaults = [] { POL.SortDetail = "I"; }};
    spec.add(itemRange(40));
    spec.add(categoryRange(74));
    spec.add(locationRange(108));
    // The brace initializer leaves limits empty, so these pushes put the check boxes after the
    // controls that add() appended for the ranges.
    spec.limits.push_back(check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(160, 22, 80, 12).history());
    spec.limits.push_back(
        check("?POL:FullyReconciled", POL.FullyReconciled, "Include Items with ").at(8, 144, 90, 12).history());
    // This prompt finishes the caption of the check box above it, "Include Items with " plus "no
    // quantity on hand". It sits at 156, one row under the box at 144, and is indented from 8 to
    // 20.
    spec.limits.push_back(prompt("?NoQuantityPrompt", "no quantity on hand").at(20, 156, 90, 10));
    return spec;
}

}  // namespace
}  // namespace krv

void UpdateINStockStatLimits() {
    krv::ReportFormatForm procedure(krv::stockStatusForm());
    procedure.Run();
}
