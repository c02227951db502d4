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
    return entry(member, std::move(prompt), "@n_6b")
        .lookup(ARCust, ARCustRecord::KeyCustomerID, &ARCustRecord::CustomerID, BROWSEARCUST)
        .lookupButton(std::move(button))
        .history();
}

FormatFormSpec profitForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Profitability Report"),
        .print = PrintINProfit,
        .size = {0, 0, 330, 330},
        .limits = {},
        .toFromPairs = {{"?POL:POFrom", "?POL:POTo"},
                        {"?POL:DateFrom", "?POL:DateTo"},
                        {"?POL:RefFrom", "?POL:RefTo"},
                        {"?POL:VendorFrom", "?POL:VendorTo"}},
        .uses = {RelateARCust, RelateGLFiscal},
    };
    spec.add(itemRange(40));
    spec.limits.push_back(
        check("?POL:Unreconciled", POL.Unreconciled, "Include Inactive").at(250, 40, 70, 12).history());
    spec.limits.push_back(check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(8, 76, 80, 12).history());
    spec.limits.push_back(
        entry(&POLimitsRecord::DateFrom, "From", "@d1b").promptAt(16, 90, 20, 10).at(40, 90, 60, 12).history());
    spec.limits.push_back(calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 90, 12, 12));
    spec.limits.push_back(
        entry(&POLimitsRecord::DateTo, "To", "@d1b").promptAt(138, 90, 12, 10).at(152, 90, 60, 12).history());
    spec.limits.push_back(calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(214, 90, 12, 12));
    spec.groups.push_back({"?POL:SelectedDates", {"?POL:DateFrom", "?POPCALENDAR", "?POL:DateTo", "?POPCALENDAR:2"}});

    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedRef,
                                .from = &POLimitsRecord::RefFrom,
                                .to = &POLimitsRecord::RefTo,
                                .picture = "@n_4b",
                                .y = 110,
                                .toX = 138,
                                .fromButton = "?CALLLOOKUP:5",
                                .toButton = "?CALLLOOKUP:6"}));

    spec.limits.push_back(
        check("?POL:SelectedVendors", POL.SelectedVendors, "Select Customers").at(8, 144, 90, 12).history());
    spec.limits.push_back(customerEntry(&POLimitsRecord::VendorFrom, "From", "?CALLLOOKUP:3")
                              .promptAt(16, 158, 20, 10)
                              .at(40, 158, 50, 12)
                              .lookupButtonAt(92, 158, 12, 12));
    spec.limits.push_back(customerEntry(&POLimitsRecord::VendorTo, "To", "?CALLLOOKUP:4")
                              .promptAt(138, 158, 12, 10)
                              .at(152, 158, 50, 12)
                              .lookupButtonAt(204, 158, 12, 12));
    spec.groups.push_back(
        {"?POL:SelectedVendors", {"?POL:VendorFrom", "?CALLLOOKUP:3", "?POL:VendorTo", "?CALLLOOKUP:4"}});

    spec.limits.push_back(option(&POLimitsRecord::SortDetail, "Sort Options",
                                 {{"I", "by Item ID"}, {"C", "by Customer ID"}, {"N", "by Customer Name"}})
                              .at(8, 178, 110, 50)
                              .history());
    spec.limits.push_back(check("?POL:SelectedJobs", POL.SelectedJobs, "Rank Results").at(130, 178, 80, 12).history());
    spec.limits.push_back(option(&POLimitsRecord::JobFrom, "Ranking",
                                 {{"M", "by Margin"}, {"C", "by Total Cost"}, {"P", "by Total Price"}})
                              .at(130, 192, 110, 46)
                              .history());
    spec.groups.push_back({"?POL:SelectedJobs", {"?POL:JobFrom"}});
    return spec;
}

class UpdateINProfitLimitsWindow : public ReportFormatForm {
public:
    UpdateINProfitLimitsWindow() : ReportFormatForm(profitForm()) {}

    void Opening() override {
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::RefFrom), control(&POLimitsRecord::RefTo));
        stackRadios(control(&POLimitsRecord::SortDetail));
        stackRadios(control(&POLimitsRecord::JobFrom));
    }
};

}  // namespace
}  // namespace krv

void UpdateINProfitLimits() {
    krv::UpdateINProfitLimitsWindow procedure;
    procedure.Run();
}
