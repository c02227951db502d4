/*
 * Defines and shows the limits window of the IN History List format, which edits the POL fields
 * that historyLimitLines reads. historyForm assembles the window's spec: the item, category and
 * fiscal-period ranges, the Include Inactive box, the five boxes that choose which movements to
 * include, the date range and the standard-cost option. historyDefaults primes a new format. The
 * window is a ReportFormatForm over that spec, and Opening fits the fiscal-period spins.
 */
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
    // A new format includes purchases, sales, pick tickets and adjustments; PO receipts, inactive
    // items and the date range are not set here.
    POL.SortDetail = "I";
    POL.FullyReconciled = 1;
    POL.SelectedCostCodes = 1;
    POL.SelectedEquipment = 1;
    POL.SelectedRef = 1;
}

FormatFormSpec historyForm() {
    // The print entry is PrintINHistory, the same report whose limit lines describe these fields.
    FormatFormSpec spec{
        .member = reportMember("IN History List"),
        .print = PrintINHistory,
        .size = {0, 0, 330, 320},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"},
                        {"?POL:CatFrom", "?POL:CatTo"}},
        .armingTargets = {"?POL:CatTo", "?POL:SelectedVendors"},
        .categoryArmsOk = true,
        .uses = {RelateINMasterAlias, RelateGLFiscal},
        .primeDefaults = historyDefaults,
    };
    spec.add(aliasItemRange(40));
    spec.add(categoryRange(92));
    // The fiscal-period range lives in SelectedVendors, VendorFrom and VendorTo, the fields
    // historyLimitLines reads for its fiscal-period line.
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedVendors,
                                .from = &POLimitsRecord::VendorFrom,
                                .to = &POLimitsRecord::VendorTo,
                                .picture = "@n_6b",
                                .y = 128,
                                .group = "?FISCALGROUP"}));
    // The five boxes stack 12 apart, from 176 to 224, inside the group box spanning 166 to 238.
    // Each field must stay paired with the text historyLimitLines prints for it.
    spec.limits.insert(
        spec.limits.end(),
        {
            check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(200, 22, 80, 12).history(),
            groupBox("?GROUP5", "Items to Include").at(8, 166, 165, 72),
            check("?POL:PartiallyReconciled", POL.PartiallyReconciled, "PO Items Received Not Invoiced")
                .at(14, 176, 150, 12)
                .history(),
            check("?POL:FullyReconciled", POL.FullyReconciled, "Purchases via AP Invoice")
                .at(14, 188, 150, 12)
                .history(),
            check("?POL:SelectedCostCodes", POL.SelectedCostCodes, "Sales via AR Invoice")
                .at(14, 200, 150, 12)
                .history(),
            check("?POL:SelectedEquipment", POL.SelectedEquipment, "Inventory Pick Tickets")
                .at(14, 212, 150, 12)
                .history(),
            check("?POL:SelectedRef", POL.SelectedRef, "Inventory Adjustments").at(14, 224, 150, 12).history(),
            endGroupBox(),
        });
    // historyLimitLines reads a To date of 0 as today.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(180, 166, 80, 12).history(),
         .selectBox = "?POL:SelectedDates",
         .group = "?DATEGROUP",
         .caption = "Dates",
         .x = 180,
         .y = 166,
         .height = 36,
         .width = 140,
         .held = {dateSpin(&POLimitsRecord::DateFrom, "From").promptAt(186, 186, 20, 10).at(210, 186, 60, 12).history(),
                  calendarButton("?CALENDAR", "?POL:DateFrom", POL.DateFrom).at(272, 186, 12, 12),
                  dateSpin(&POLimitsRecord::DateTo, "To").promptAt(186, 200, 20, 10).at(210, 200, 60, 12).history(),
                  calendarButton("?CALENDAR:2", "?POL:DateTo", POL.DateTo).at(272, 200, 12, 12)}}));
    spec.limits.insert(
        spec.limits.end(),
        {groupBox("?GROUP1", "Report Options").at(180, 218, 140, 24),
         check("?POL:ColorCoding", POL.ColorCoding, "Use Standard Cost for valuations").at(186, 228, 130, 12).history(),
         endGroupBox()});
    return spec;
}

class UpdateINHistoryLimitsWindow : public ReportFormatForm {
public:
    UpdateINHistoryLimitsWindow() : ReportFormatForm(historyForm()) {}

    void Opening() override {
        // The spins bound to VendorFrom and VendorTo hold the fiscal-period range.
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::VendorFrom), control(&POLimitsRecord::VendorTo));
    }
};

}  // namespace
}  // namespace krv

// Builds the window over historyForm's spec and runs it.
void UpdateINHistoryLimits() {
    krv::UpdateINHistoryLimitsWindow procedure;
    procedure.Run();
}
