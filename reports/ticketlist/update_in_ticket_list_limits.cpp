#include "reports/ticketlist/update_in_ticket_list_limits.h"

#include <memory>
#include <string>

#include "frame/form/date_entry.h"
#include "frame/form/form.h"
#include "platform/runtime/ui/binding.h"
#include "reports/formats/limit_parts.h"
#include "reports/formats/report_format_form.h"
#include "reports/ticketlist/print_in_ticket_list.h"

namespace krv {
namespace {

using namespace form;

// A ticket id of the range, kept as text: a whole number as wide as the field, and blank,
// not 0, while none is given (a blank To leaves the range open).
class TicketIdBinding : public ui::Binding {
public:
    explicit TicketIdBinding(FixedString<10>& id) : id_(id) {}
    std::string get() const override { return id_.clipped(); }
    bool set(std::string_view value) override {
        id_ = value == "0" ? std::string_view() : value;
        return true;
    }

private:
    FixedString<10>& id_;
};

FieldPart ticketIdEntry(FixedString<10> POLimitsRecord::*member, std::string prompt) {
    FieldPart part = entry(member, std::move(prompt), "@n_10b").history().autoEntry();
    part.bind = [member](std::uint8_t* buffer) { return std::make_shared<TicketIdBinding>(memberOf(buffer, member)); };
    return part;
}

FormatFormSpec ticketListForm() {
    FormatFormSpec spec{
        .member = reportMember("IN Ticket List"),
        .print = PrintINTicketList,
        .size = {0, 0, 260, 200},
        .limits =
            {
                check("?POL:SelectedJobs", POL.SelectedJobs, "Select Ticket IDs").at(8, 40, 90, 12).history(),
                ticketIdEntry(&POLimitsRecord::JobFrom, "From").promptAt(16, 54, 20, 10).at(40, 54, 60, 12),
                ticketIdEntry(&POLimitsRecord::JobTo, "To").promptAt(110, 54, 12, 10).at(124, 54, 60, 12),
            },
        .groups = {{"?POL:SelectedJobs", {"?POL:JobFrom", "?POL:JobTo"}}},
        .toFromPairs = {{"?POL:JobFrom", "?POL:JobTo"},
                        {"?POL:RefFrom", "?POL:RefTo"},
                        {"?POL:DateFrom", "?POL:DateTo"}},
        .uses = {RelateGLFiscal},
    };
    spec.add(fiscalPeriodRange({.select = &POLimitsRecord::SelectedRef,
                                .from = &POLimitsRecord::RefFrom,
                                .to = &POLimitsRecord::RefTo,
                                .picture = "@n_5b",
                                .y = 72,
                                .toX = 110}));
    spec.add(
        {.parts =
             {check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(8, 104, 90, 12).history(),
              entry(&POLimitsRecord::DateFrom, "From", "@d1b").promptAt(16, 118, 20, 10).at(40, 118, 60, 12).history(),
              calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 118, 12, 12),
              entry(&POLimitsRecord::DateTo, "To", "@d1b").promptAt(120, 118, 12, 10).at(134, 118, 60, 12).history(),
              calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(196, 118, 12, 12)},
         .selectBox = "?POL:SelectedDates",
         .controls = {"?POL:DateFrom", "?POPCALENDAR", "?POL:DateTo", "?POPCALENDAR:2"}});
    return spec;
}

class UpdateINTicketListLimitsWindow : public ReportFormatForm {
public:
    UpdateINTicketListLimitsWindow() : ReportFormatForm(ticketListForm()) {}

    void Opening() override {
        fitFiscalPeriodSpins(*this, control(&POLimitsRecord::RefFrom), control(&POLimitsRecord::RefTo));
    }
};

}  // namespace
}  // namespace krv

void UpdateINTicketListLimits() {
    krv::UpdateINTicketListLimitsWindow procedure;
    procedure.Run();
}
