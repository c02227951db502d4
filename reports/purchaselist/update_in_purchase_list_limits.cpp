/*
 * Builds the form of one saved IN Purchase List format and hands it to ReportFormatForm, which
 * prints through PrintINPurchaseList. The form has an item range at y 40, the inactive and skip
 * checks at 76, the sort option at 100 and a category range at 142. The constructor stacks the
 * sort radios.
 */
#include "reports/purchaselist/update_in_purchase_list_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/purchaselist/print_in_purchase_list.h"

namespace krv {
namespace {

using namespace form;

FormatFormSpec purchaseListForm() {
    FormatFormSpec spec{.member = reportMember("IN Purchase List"),
                        .print = PrintINPurchaseList,
                        .size = {0, 0, 260, 250},
                        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}},
                        .armingTargets = {"?POL:CatTo", "?OK"},
                        .uses = {RelateINMaster}};
    spec.add(itemRange(40));
    spec.limits.push_back(check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(8, 76, 90, 12).history());
    // The format keeps whether items without purchase information are skipped in this byte.
    spec.limits.push_back(check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "Skip Items with no")
                              .at(120, 76, 100, 12)
                              .history());
    // A second line that completes the skip check's label under it.
    spec.limits.push_back(prompt("?SkipPrompt", "Purchase Information").at(132, 88, 90, 10));
    // Only P and V are offered. ofFormat lists rows as read for any other letter.
    spec.limits.push_back(option(&POLimitsRecord::SortDetail, "Sort Detail", {{"P", "By Priority"}, {"V", "By Vendor"}})
                              .at(8, 100, 110, 36)
                              .history());
    spec.add(categoryRange(142));
    return spec;
}

class UpdateINPurchaseListLimitsWindow : public ReportFormatForm {
public:
    UpdateINPurchaseListLimitsWindow() : ReportFormatForm(purchaseListForm()) {
        stackRadios(control(&POLimitsRecord::SortDetail));
    }
};

}  // namespace
}  // namespace krv

void UpdateINPurchaseListLimits() {
    krv::UpdateINPurchaseListLimitsWindow procedure;
    procedure.Run();
}
