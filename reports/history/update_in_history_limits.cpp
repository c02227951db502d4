#include "reports/history/update_in_history_limits.h"

#include "frame/form/date_entry.h"
#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/history/print_in_history.h"

namespace krv {
namespace {

using namespace form;

// What a new format of the report holds: purchases, sales, pick tickets and adjustments on.
void historyDefaults() {
    POL.SortDetail = "I";
    POL.FullyReconciled = 1;
    POL.SelectedCostCodes = 1;
    POL.SelectedEquipment = 1;
    POL.SelectedRef = 1;
}

FormatFormSpec historyForm() {
    FormatFormSpec spec{
        .member = reportMember("IN History List"),
        .print = PrintINHistory,
        .size = {0, 0, 330, 300},
        .limits =
            {
                check("?POL:SelectedCat", POL.SelectedCat, "Select Categories").at(8, 86, 80, 12).history(),
                categoryCombo(&POLimitsRecord::CatFrom, "From").promptAt(16, 100, 20, 10).at(40, 100, 100, 12),
                categoryCombo(&POLimitsRecord::CatTo, "To").promptAt(150, 100, 12, 10).at(164, 100, 100, 12),
            },
        .groups = {{"?POL:SelectedCat", {"?POL:CatFrom", "?POL:CatTo"}},
                   {"?POL:SelectedDates", {"?POL:DateFrom", "?CALENDAR", "?POL:DateTo", "?CALENDAR:2"}}},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"},
                        {"?POL:CatFrom", "?POL:CatTo"}},
        .armingTargets = {"?POL:CatTo", "?POL:SelectedVendors"},
        .categoryArmsOk = true,
        .uses = {RelateINMasterAlias, RelateGLFiscal},
        .primeDefaults = historyDefaults,
    };
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedVendors,
                                .from = &POLimitsRecord::VendorFrom,
                                .to = &POLimitsRecord::VendorTo,
                                .picture = "@n_6b",
                                .y = 118}));
    spec.limits.insert(
        spec.limits.end(),
        {
            check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(200, 22, 80, 12).history(),
            prompt("?GROUP5", "Items to Include").at(8, 150, 150, 10),
            check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "PO Items Received Not Invoiced")
                .at(16, 162, 150, 12)
                .history(),
            check("?POL:FullyReconciled", POL.FullyReconciled, "Purchases via AP Invoice")
                .at(16, 174, 150, 12)
                .history(),
            check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Sales via AR Invoice")
                .at(16, 186, 150, 12)
                .history(),
            check("?POL:SelectedEquipment", POL.SelectedEquipment, "Inventory Pick Tickets")
                .at(16, 198, 150, 12)
                .history(),
            check("?POL:SelectedRef", POL.SelectedRef, "Inventory Adjustments").at(16, 210, 150, 12).history(),
            check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(180, 150, 80, 12).history(),
            entry(&POLimitsRecord::DateFrom, "From", "@d1b").promptAt(188, 164, 20, 10).at(210, 164, 60, 12).history(),
            calendarButton("?CALENDAR", "?POL:DateFrom", POL.DateFrom).at(272, 164, 12, 12),
            entry(&POLimitsRecord::DateTo, "To", "@d1b").promptAt(188, 178, 20, 10).at(210, 178, 60, 12).history(),
            calendarButton("?CALENDAR:2", "?POL:DateTo", POL.DateTo).at(272, 178, 12, 12),
            check("?POL:ColorCoding", POL.ColorCoding, "Use Standard Cost for valuations")
                .at(180, 198, 140, 12)
                .history(),
        });
    return rangeFirst(std::move(spec), aliasItemRange(40));
}

class UpdateINHistoryLimitsWindow : public ReportFormatForm {
public:
    UpdateINHistoryLimitsWindow() : ReportFormatForm(historyForm()) {}

    void Opening() override {
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::VendorFrom), control(&POLimitsRecord::VendorTo));
    }
};

}  // namespace
}  // namespace krv

void UpdateINHistoryLimits() {
    krv::UpdateINHistoryLimitsWindow procedure;
    procedure.Run();
}
