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

class UpdateINTicketListLimitsWindow : public ReportFormatForm {
public:
    UpdateINTicketListLimitsWindow()
        : ReportFormatForm({
              .member = reportMember("IN Ticket List"),
              .print = PrintINTicketList,
              .size = {0, 0, 260, 200},
              .limits =
                  {
                      check("?POL:SelectedJobs", POL.SelectedJobs, "Select Ticket IDs").at(8, 40, 90, 12).history(),
                      ticketIdEntry(&POLimitsRecord::JobFrom, "From").promptAt(16, 54, 20, 10).at(40, 54, 60, 12),
                      ticketIdEntry(&POLimitsRecord::JobTo, "To").promptAt(110, 54, 12, 10).at(124, 54, 60, 12),
                      check("?POL:SelectedRef", POL.SelectedRef, "Select Fiscal Periods").at(8, 72, 90, 12).history(),
                      spin(&POLimitsRecord::RefFrom, "From", "@n_5b", 0, 0)
                          .promptAt(16, 86, 20, 10)
                          .at(40, 86, 40, 12)
                          .history(),
                      fiscalPeriodButton("?CALLLOOKUP:3", "?POL:RefFrom", POL.RefFrom).at(82, 86, 12, 12),
                      spin(&POLimitsRecord::RefTo, "To", "@n_5b", 0, 0)
                          .promptAt(110, 86, 12, 10)
                          .at(124, 86, 40, 12)
                          .history(),
                      fiscalPeriodButton("?CALLLOOKUP:4", "?POL:RefTo", POL.RefTo).at(166, 86, 12, 12),
                      check("?POL:SelectedDates", POL.SelectedDates, "Select Dates").at(8, 104, 90, 12).history(),
                      entry(&POLimitsRecord::DateFrom, "From", "@d1b")
                          .promptAt(16, 118, 20, 10)
                          .at(40, 118, 60, 12)
                          .history(),
                      calendarButton("?POPCALENDAR", "?POL:DateFrom", POL.DateFrom).at(102, 118, 12, 12),
                      entry(&POLimitsRecord::DateTo, "To", "@d1b")
                          .promptAt(120, 118, 12, 10)
                          .at(134, 118, 60, 12)
                          .history(),
                      calendarButton("?POPCALENDAR:2", "?POL:DateTo", POL.DateTo).at(196, 118, 12, 12),
                  },
              .groups = {{"?POL:SelectedJobs", {"?POL:JobFrom", "?POL:JobTo"}},
                         {"?POL:SelectedRef", {"?POL:RefFrom", "?CALLLOOKUP:3", "?POL:RefTo", "?CALLLOOKUP:4"}},
                         {"?POL:SelectedDates", {"?POL:DateFrom", "?POPCALENDAR", "?POL:DateTo", "?POPCALENDAR:2"}}},
              .toFromPairs = {{"?POL:JobFrom", "?POL:JobTo"},
                              {"?POL:RefFrom", "?POL:RefTo"},
                              {"?POL:DateFrom", "?POL:DateTo"}},
              .uses = {RelateGLFiscal},
          }) {}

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
