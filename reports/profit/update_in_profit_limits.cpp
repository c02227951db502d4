/*
 * Builds the form that edits one saved format of the IN Profitability Report and hands it to
 * ReportFormatForm, which shows the form and prints through PrintINProfit. profitForm fills a
 * FormatFormSpec with the limit controls from top to bottom: an item range and an inactive check
 * at y 40, a date range at 76, fiscal periods at 110, customers at 144, then the sort and ranking
 * options at 182. The From and To controls of each range are paired in toFromPairs. Opening
 * adjusts controls that can only be reached once the window is built.
 */
#include "reports/profit/update_in_profit_limits.h"

#include "frame/form/date_entry.h"
#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/profit/print_in_profit.h"
#include "suite/krvar.h"

namespace krv {
namespace {

using namespace form;

// A customer id of the range, checked against the customers when it is left: one that no
// customer has opens the customer picker on it.
FieldPart customerEntry(ULong POLimitsRecord::*member, std::string prompt, std::string button) {
    // The member pointer picks which POL field the entry edits, so one builder serves both ends of
    // the customer range. The lookup matches the typed id on ARCust's KeyCustomerID against
    // CustomerID.
    return entry(member, std::move(prompt), "@n_6b")
        .lookup(ARCust, ARCustRecord::KeyCustomerID, &ARCustRecord::CustomerID, BROWSEARCUST)
        .lookupButton(std::move(button))
        .history();
}

// The spec's .uses names RelateARCust and RelateGLFiscal, which match the customer lookups and the
// fiscal period range added below.
FormatFormSpec profitForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Profitability Report"),
        .print = PrintINProfit,
        .size = {0, 0, 330, 330},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:DateFrom", "?POL:DateTo"},
                        {"?POL:RefFrom", "?POL:RefTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"}},
        .uses = {RelateARCust, RelateGLFiscal},
    };
    // The inactive check at x 250 shares the item range's row at y 40.
    spec.add(aliasPickedItemRange(40));
    spec.limits.push_back(
        check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(250, 40, 70, 12).history());
    // The held date controls belong to ?DATEGROUP under the Select Dates box. Each calendar button
    // is tied to the date field it fills.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(8, 76, 80, 12).history(),
         .selectBox = "?POL:SelectedDates",
         .group = "?DATEGROUP",
         .caption = "Dates",
         .y = 76,
         .held = {dateSpin(&POLimitsRecord::DateFrom, "From").promptAt(16, 96, 20, 10).at(40, 96, 60, 12).history(),
                  calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 96, 12, 12),
                  dateSpin(&POLimitsRecord::DateTo, "To").promptAt(138, 96, 12, 10).at(152, 96, 60, 12).history(),
                  calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(214, 96, 12, 12)}}));

    // The To end sits at x 138, the same column as the To prompts of the date and customer ranges.
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedRef,
                                .from = &POLimitsRecord::RefFrom,
                                .to = &POLimitsRecord::RefTo,
                                .picture = "@n_4b",
                                .y = 110,
                                .toX = 138,
                                .fromButton = "?CALLLOOKUP:5",
                                .toButton = "?CALLLOOKUP:6"}));

    // The customer range is kept in POL's VendorFrom and VendorTo and is selected by
    // SelectedVendors.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedVendors", POL.SelectedVendors, "Select Customers").at(8, 144, 90, 12).history(),
         .selectBox = "?POL:SelectedVendors",
         .group = "?CUSTOMERGROUP",
         .caption = "Customers",
         .y = 144,
         .held = {customerEntry(&POLimitsRecord::VendorFrom, "From", "?CALLLOOKUP:3")
                      .promptAt(16, 164, 20, 10)
                      .at(40, 164, 50, 12)
                      .lookupButtonAt(92, 164, 12, 12),
                  customerEntry(&POLimitsRecord::VendorTo, "To", "?CALLLOOKUP:4")
                      .promptAt(138, 164, 12, 10)
                      .at(152, 164, 50, 12)
                      .lookupButtonAt(204, 164, 12, 12)}}));

    // The sort choice is stored in SortDetail as one of the letters I, C or N.
    spec.limits.push_back(option(&POLimitsRecord::SortDetail, "Sort Options",
                                 {{"I", "by Item ID"}, {"C", "by Customer ID"}, {"N", "by Customer Name"}})
                              .at(8, 182, 110, 50)
                              .history());
    spec.limits.push_back(check("?POL:SelectedJobs", POL.SelectedJobs, "Rank Results").at(130, 182, 80, 12).history());
    // The ranking measure is stored in JobFrom as M, C or P.
    spec.limits.push_back(option(&POLimitsRecord::JobFrom, "Ranking",
                                 {{"M", "by Margin"}, {"C", "by Total Cost"}, {"P", "by Total Price"}})
                              .at(130, 196, 110, 46)
                              .history());
    // Puts the ranking option in a group under the Rank Results box.
    spec.groups.push_back({"?POL:SelectedJobs", {"?POL:JobFrom"}});
    return spec;
}

class UpdateINProfitLimitsWindow : public ReportFormatForm {
public:
    UpdateINProfitLimitsWindow() : ReportFormatForm(profitForm()) {}

    // Runs only once the controls exist, because it reaches them through control(). It fits the
    // two fiscal period spins and stacks the radios of both option groups.
    void Opening() override {
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::RefFrom), control(&POLimitsRecord::RefTo));
        stackRadios(control(&POLimitsRecord::SortDetail));
        stackRadios(control(&POLimitsRecord::JobFrom));
    }
};

}  // namespace
}  // namespace krv

// The window lives on the stack only for the length of Run.
void UpdateINProfitLimits() {
    krv::UpdateINProfitLimitsWindow procedure;
    procedure.Run();
}
