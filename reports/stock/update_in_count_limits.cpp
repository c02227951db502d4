/*
 * Defines the window that edits a count worksheet format's limits, and UpdateINCountLimits runs
 * it. declaration builds a FormatFormSpec with PrintINCountWorksheet as its print entry. The spec
 * holds item, location and category ranges, a button for the user-defined field limits, an
 * inactive switch, a sort order and three display options, the switches and options bound to POL
 * fields.
 */
#include "reports/stock/update_in_count_limits.h"

#include "frame/form/form.h"
#include "reports/formats/report_format_form.h"
#include "reports/stock/print_in_count_worksheet.h"
#include "suite/krvmisc.h"

namespace krv {
namespace {

using namespace form;

constexpr ControlName userDefined{"?USERDEFINED"};

class UpdateINCountLimitsWindow : public ReportFormatForm {
public:
    UpdateINCountLimitsWindow() : ReportFormatForm(declaration()) {}

private:
    static FormatFormSpec declaration() {
        FormatFormSpec spec{.member = reportMember("IN Count"),
                            .print = PrintINCountWorksheet,
                            .size = {0, 0, 270, 290},
                            .toFromPairs = {{"?POL:POFrom", "?POL:POTo"}, {"?POL:CostCodeFrom", "?POL:CostCodeTo"}},
                            .armingTargets = {"?POL:CatTo", "?POL:SortDetail"},
                            .uses = {RelateINMaster, RelateINLoc},
                            .primeDefaults = [] { POL.SortDetail = "I"; }};
        spec.add(itemRange(40));
        spec.limits.push_back(button(userDefined, "User Defined", Action::None)
                                  .onAccepted(&UpdateINCountLimitsWindow::editUserFieldLimits)
                                  .at(200, 38, 60, 14));
        // The button also joins the last group in spec.groups at this point, after the item range
        // is added.
        spec.groups.back().controls.push_back(userDefined);
        spec.add(locationRange(74));
        spec.add(categoryRange(108));
        // One stored switch: both boxes show POL:Unreconciled, and each redraws the other.
        spec.limits.push_back(check("?POL:Unreconciled:2", POL.Unreconciled, "Include Inactive")
                                  .at(8, 144, 90, 12).history().onAccepted(&UpdateINCountLimitsWindow::showSwitches));
        spec.limits.push_back(option(&POLimitsRecord::SortDetail, "Sort Order",
                                     {{"I", "Sort by Item ID"},
                                      {"D", "Sort by Item Description"},
                                      {"L", "Sort by Location"},
                                      {"C", "Sort by Category"}})
                                  .at(8, 160, 120, 58).history());
        // The three options sit inside the Options group box, which endGroupBox closes.
        spec.limits.push_back(groupBox("?GROUP4", "Options").at(134, 150, 130, 62));
        spec.limits.push_back(check("?POL:Unreconciled", POL.Unreconciled, "Show Quantity on Hand")
                                  .at(140, 160, 120, 12).history().onAccepted(&UpdateINCountLimitsWindow::showSwitches));
        spec.limits.push_back(check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "Show Quantity on Order")
                                  .at(140, 174, 120, 12).history());
        spec.limits.push_back(
            check("?POL:FullyReconciled", POL.FullyReconciled, "Print Line for Items with No Quantities")
                .at(140, 188, 120, 20)
                .history());
        spec.limits.push_back(endGroupBox());
        return spec;
    }

    // The suite's editor keeps the format's user-defined field limits as LimList rows.
    void editUserFieldLimits() {
        GLO.JOBFIELD = "POLimits";
        // The format's limit id is passed through a Decimal global, widened to long long first.
        GLO.DECIMALVARIABLE = Decimal(static_cast<long long>(POL.LimitID.get()));
        GLO.REPORTFILTER = "INMasterUD";
        // The three globals are all set before the editor opens.
        editLimitList(BROWSELIMLISTUD);
    }

    // Redraws the whole form, so both boxes bound to POL.Unreconciled show its new value.
    void showSwitches() { form().display(); }
};

}  // namespace
}  // namespace krv

// Builds the window from its declaration and runs it.
void UpdateINCountLimits() {
    krv::UpdateINCountLimitsWindow procedure;
    procedure.Run();
}
