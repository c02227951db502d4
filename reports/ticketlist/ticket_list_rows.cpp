#include "reports/ticketlist/ticket_list_rows.h"

#include <algorithm>
#include <limits>

#include "frame/figure_tests.h"
#include "frame/reportout/ticket_reading.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/view.h"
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

// What the listing reads of the tickets and their lines.
constexpr const char* ticketFields =
    "INT:TicketID,INT:TicketNumber,INT:Description,INT:Posted,INT:Date,INT:FiscalPeriod,INT:Type";
constexpr const char* lineFields =
    "INTD:TicketID,INTD:DetailID,INTD:Type,INTD:ItemID,INTD:LocationFrom,INTD:BinFrom,INTD:LocationTo,INTD:BinTo,"
    "INTD:JobID,INTD:CostCode,INTD:EquipmentID,INTD:CostCategory,INTD:Account,INTD:Quantity,INTD:ExtQuantity,"
    "INTD:NetSalesPrice";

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

TicketListPass::TicketListPass(TicketListLimits limits) : limits_(limits) {}

Decimal TicketListPass::shownQuantity(ReadStatus& status) {
    const Decimal extended = INTD.ExtQuantity.get();
    if (!isZeroFigure(extended)) return extended;
    const Decimal quantity = INTD.Quantity.get();
    if (!quantity.isZero()) status.add(repairs_.keep(quantity));
    return quantity;
}

ReadStatus TicketListPass::run(const std::function<void()>& ticket,
                               const std::function<void(const TicketLine&, TicketRow)>& row,
                               const std::function<bool(long long read, long long count)>& progress) {
    constexpr std::uint64_t largestId = std::numeric_limits<std::uint32_t>::max();
    if (limits_.firstTicket > largestId) return {};
    const auto first = static_cast<long long>(std::max<std::uint64_t>(limits_.firstTicket, 1));
    const auto last = static_cast<long long>(std::min(limits_.lastTicket.value_or(largestId), largestId));
    // The plain lines of the tickets in range come in one read in ticket order, beside the
    // tickets themselves; a component has no ticket id of its own and is read under its assembly.
    View lines(INTkDet);
    ReadStatus status;
    if (!status.took(lines.orderBy(INTkDetRecord::KeyTicketID)) ||
        !status.took(lines.rangeBetween("INTD:TicketID", first, last)) || !status.took(lines.fields(lineFields)) ||
        !status.took(lines.set()))
        return status;
    // The line read ahead stays in INTD, where the view put it; it is set aside only around
    // what may read other lines into INTD (a ticket's start, the progress, an assembly's rows).
    bool linePending = false;
    auto nextLine = [&] { linePending = status.took(lines.next()); };
    INTkDetRecord aside;
    auto keepingLine = [&](const auto& work) {
        if (linePending) aside = INTD;
        auto done = work();
        if (linePending) INTD = aside;
        return done;
    };
    nextLine();

    const long long count = progress ? INTicket.records() : 0;
    long long read = 0;
    View tickets(INTicket);
    if (!status.took(tickets.orderBy(INTicketRecord::KeyTicketID)) ||
        !status.took(tickets.rangeBetween("INT:TicketID", first, last)) || !status.took(tickets.fields(ticketFields)) ||
        !status.took(tickets.set()))
        return status;
    while (!status.failed() && status.took(tickets.next())) {
        if (progress && !keepingLine([&] { return progress(++read, count); })) return {};
        const std::uint32_t ticketId = INT.TicketID.get();
        while (linePending && INTD.TicketID.get() < ticketId) nextLine();
        if (INT.Posted.value == 0 || !limits_.periodAndDatePass()) continue;
        keepingLine([&] {
            ticket();
            return true;
        });
        if (INT.Type == "A") {
            // An assembly or component that cannot be read stops the report: the ticket's totals
            // would leave it out.
            status.add(keepingLine([&] {
                return forEachAssembly(ticketId, [&] {
                    row(assemblyTicketLine(), TicketRow::Assembly);
                    status.add(forEachComponent(
                        INAH.RecordID, [&] { row(componentTicketLine(shownQuantity(status)), TicketRow::Component); }));
                });
            }));
            continue;
        }
        while (linePending && INTD.TicketID.get() == ticketId) {
            row(plainTicketLine(shownQuantity(status)), TicketRow::Line);
            nextLine();
        }
    }
    return status;
}

}  // namespace krv
