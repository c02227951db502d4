/*
 * Builds and runs the edit window for one saved format of the IN ticket list. ticketListForm
 * describes the form: the report it prints, three From/To pairs, and three ranges (ticket ids,
 * fiscal periods, dates), each turned on by its own check box. UpdateINTicketListLimitsWindow
 * hands that spec to ReportFormatForm and fits the fiscal-period spins when it opens. Every field
 * is bound to POL, the same fields TicketListLimits::ofFormat reads when the report runs.
 */
#include "reports/ticketlist/update_in_ticket_list_limits.h"

#include <string>

#include "frame/form/date_entry.h"
#include "frame/form/form.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/ticketlist/print_in_ticket_list.h"

namespace krv {
namespace {

using namespace form;

// A ticket id of the range, typed as text; the report reads the number it starts with.
FieldPart ticketIdEntry(FixedString<10> POLimitsRecord::*member, std::string prompt) {
    // Ticket ids are typed as text, not through a number picture. TicketListLimits::ofFormat later
    // takes the number the text starts with, and treats a blank To as no upper bound.
    return entry(member, std::move(prompt), "@s12").history().autoEntry();
}

// `.print` ties the format to PrintINTicketList. `toFromPairs` pairs each range's From field with
// its To field, by equate.
FormatFormSpec ticketListForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Ticket List"),
        .print = PrintINTicketList,
        .size = {0, 0, 260, 220},
        .icon = "IN.ICO",
        .toFromPairs = {{"?POL:JobFrom", "?POL:JobTo"},
                        {"?POL:RefFrom", "?POL:RefTo"},
                        {"?POL:DateFrom", "?POL:DateTo"}},
        .uses = {RelateGLFiscal},
    };
    // The ticket range counts only while SelectedJobs is checked; ofFormat ignores JobFrom and
    // JobTo otherwise.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedJobs", POL.SelectedJobs, "Select Ticket IDs").at(8, 40, 90, 12).history(),
         .selectBox = "?POL:SelectedJobs",
         .group = "?TICKETGROUP",
         .caption = "Tickets",
         .y = 40,
         .held = {ticketIdEntry(&POLimitsRecord::JobFrom, "From").promptAt(16, 60, 20, 10).at(40, 60, 60, 12),
                  ticketIdEntry(&POLimitsRecord::JobTo, "To").promptAt(110, 60, 12, 10).at(124, 60, 60, 12)}}));
    // ofFormat builds a NumberRange from SelectedRef, RefFrom and RefTo.
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedRef,
                                .from = &POLimitsRecord::RefFrom,
                                .to = &POLimitsRecord::RefTo,
                                .picture = "@n_5b",
                                .y = 76,
                                .toX = 110}));
    // The date range counts only while SelectedDates is checked. A DateTo of 0 leaves the upper
    // end open. Each date has its own calendar button bound to the same POL field.
    spec.add(groupedRange(
        {.select = check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(8, 112, 90, 12).history(),
         .selectBox = "?POL:SelectedDates",
         .group = "?DATEGROUP",
         .caption = "Dates",
         .y = 112,
         .held = {dateSpin(&POLimitsRecord::DateFrom, "From").promptAt(16, 132, 20, 10).at(40, 132, 60, 12).history(),
                  calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 132, 12, 12),
                  dateSpin(&POLimitsRecord::DateTo, "To").promptAt(120, 132, 12, 10).at(134, 132, 60, 12).history(),
                  calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(196, 132, 12, 12)}}));
    return spec;
}

class UpdateINTicketListLimitsWindow : public ReportFormatForm {
public:
    UpdateINTicketListLimitsWindow() : ReportFormatForm(ticketListForm()) {}

    void Opening() override {
        // The two period spins are found through their POL members and fitted when the window
        // opens.
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::RefFrom), control(&POLimitsRecord::RefTo));
    }
};

}  // namespace
}  // namespace krv

// Each call builds a new window from ticketListForm and runs it.
void UpdateINTicketListLimits() {
    krv::UpdateINTicketListLimitsWindow procedure;
    procedure.Run();
}
