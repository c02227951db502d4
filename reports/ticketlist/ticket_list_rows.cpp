#include "reports/ticketlist/ticket_list_rows.h"

#include <limits>

#include "frame/reportout/ticket_reading.h"
#include "platform/runtime/core/fixed_string.h"
#include "records/records.h"

namespace krv {
namespace {

// The ticket id a limit's text names: the number it starts with, as any number typed is read.
std::uint64_t ticketIdOf(std::string_view text) {
    const double number = leadingNumber(text);
    if (number <= 0) return 0;
    if (number >= static_cast<double>(std::numeric_limits<std::uint64_t>::max()))
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(number);
}

}  // namespace

TicketListLimits TicketListLimits::ofFormat() {
    TicketListLimits limits;
    if (POL.SelectedJobs.value != 0) {
        limits.firstTicket = ticketIdOf(POL.JobFrom.view());
        if (!POL.JobTo.blank()) limits.lastTicket = ticketIdOf(POL.JobTo.view());
    }
    limits.periods = NumberRange::of(POL.SelectedRef.value, POL.RefFrom.get(), POL.RefTo.get());
    if (POL.SelectedDates.value != 0) {
        limits.dateFrom = POL.DateFrom.get();
        if (POL.DateTo.get() != 0) limits.dateTo = POL.DateTo.get();
    }
    return limits;
}

bool TicketListLimits::periodAndDatePass() const {
    const long date = INT.Date.get();
    return periods.contains(INT.FiscalPeriod.get()) && date >= dateFrom && (!dateTo || date <= *dateTo);
}

TicketListPass::TicketListPass(TicketListLimits limits)
    : limits_(std::move(limits)), repairs_([](const INTkDetRecord& line) { return line.Quantity.get(); }) {}

Decimal TicketListPass::shownQuantity() {
    if (!INTD.ExtQuantity.get().isZero()) return INTD.ExtQuantity.get();
    if (!INTD.Quantity.get().isZero()) repairs_.keep(INTD);
    return INTD.Quantity.get();
}

void TicketListPass::run(const std::function<void()>& ticket,
                         const std::function<void(const TicketLine&, TicketRow)>& row,
                         const std::function<bool(long long read, long long count)>& progress) {
    repairs_.clear();
    constexpr std::uint64_t largestId = std::numeric_limits<std::uint32_t>::max();
    if (limits_.firstTicket > largestId) return;
    const long long count = progress ? INTicket.records() : 0;
    long long read = 0;
    INTicket.clear();
    INT.TicketID = static_cast<std::uint32_t>(limits_.firstTicket);
    if (INTicket.set(INTicketRecord::KeyTicketID) != 0) return;
    while (INTicket.next() == 0) {
        if (progress && !progress(++read, count)) return;
        if (limits_.lastTicket && INT.TicketID.get() > *limits_.lastTicket) return;
        if (INT.Posted.value == 0 || !limits_.periodAndDatePass()) continue;
        ticket();
        const std::uint32_t ticketId = INT.TicketID.get();
        if (INT.Type == "A") {
            forEachAssembly(ticketId, [&] {
                row(assemblyTicketLine(), TicketRow::Assembly);
                forEachComponent(INAH.RecordID, [&] { row(componentTicketLine(shownQuantity()), TicketRow::Component); });
            });
        } else {
            forEachPlainLine(ticketId, [&] { row(plainTicketLine(shownQuantity()), TicketRow::Line); });
        }
    }
}

}  // namespace krv
