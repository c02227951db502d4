/*
 * Builds the Item Reorder Report's format form and runs it. The spec gives the saved-format
 * member, the print routine, the window size, the inactive check box, one from/to pair and the
 * arming targets. The item range at top 40 and the category range at top 74 are then added below
 * the check box placed at top 22.
 */
#include "reports/stock/update_in_reorder_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_reorder.h"

namespace krv {
namespace {

using namespace form;

FormatFormSpec reorderForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Reorder"),
        .print = PrintINReorder,
        .size = {0, 0, 260, 200},
        .limits = {check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(160, 22, 80, 12).history()},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
        .armingTargets = {"?POL:CatTo", "?OK"},
        .uses = {RelateINMaster}};
    spec.add(itemRange(40));
    spec.add(categoryRange(74));
    return spec;
}

}  // namespace
}  // namespace krv

void UpdateINReorderLimits() {
    krv::ReportFormatForm procedure(krv::reorderForm());
    procedure.Run();
}
