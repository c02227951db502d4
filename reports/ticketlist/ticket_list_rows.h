#pragma once
// The Pick Ticket History's data pass, apart from its pages: the posted tickets within a
// format's ticket-id, fiscal-period and date limits, in ticket-id order, and each ticket's
// rows as the listing shows them (its plain lines, or each assembly's own row followed by its
// components). A line whose extended quantity was never filled shows its quantity, and is
// written back so once the pass is over.
//
//     TicketListPass pass(TicketListLimits::ofFormat());
//     const ReadStatus read =
//         pass.run([&] { startTicket(); }, [&](const TicketLine& line, TicketRow kind) { print(line, kind); });
//     pass.repairExtendedQuantities();     // after the pass, in one short write
#include <cstdint>
#include <functional>
#include <optional>

#include "frame/reportout/ticket_lines.h"
#include "platform/runtime/data/read_status.h"
#include "reports/formats/limit_range.h"
#include "reports/formats/ticket_line_repairs.h"

namespace krv {

struct TicketListLimits {
    std::uint64_t firstTicket = 0;                 // by INT:TicketID
    std::optional<std::uint64_t> lastTicket = {};  // none: no upper bound
    NumberRange periods = {};
    long dateFrom = 0;
    std::optional<long> dateTo = {};  // none: no upper bound

    // The limits of the format in POL: a blank ticket or date To and a period To of 0 leave
    // their range open; a ticket id is the number its text starts with.
    static TicketListLimits ofFormat();

    // The ticket in INT is within the period and date limits.
    bool periodAndDatePass() const;
};

enum class TicketRow {
    Line,       // a plain line of a pick ticket (or of a posted adjustment)
    Assembly,   // an assembly's own row: nothing of it is counted
    Component,  // a line of the assembly above it
};

class TicketListPass {
public:
    explicit TicketListPass(TicketListLimits limits);

    // Reads the tickets (INTicket, INTkDet, INAsHd open): `ticket` is called for each posted
    // ticket within the limits (in INT), then `row` for each of its rows in order.
    // `progress(read, count)` is asked after each ticket read and stops the pass on false; a
    // failed read of the tickets or their lines ends it.
    ReadStatus run(const std::function<void()>& ticket, const std::function<void(const TicketLine&, TicketRow)>& row,
                   const std::function<bool(long long read, long long count)>& progress = {});

    // Writes the extended quantity of the lines the pass found unfilled (see
    // TicketLineRepairs::commit).
    bool repairExtendedQuantities() { return repairs_.commit(); }
    std::size_t repairsPending() const { return repairs_.pending(); }

private:
    // The extended quantity the line in INTD shows; an unfilled one is kept for the repair,
    // and a failed read of it goes into `status`.
    Decimal shownQuantity(ReadStatus& status);

    TicketListLimits limits_;
    TicketLineRepairs repairs_;
};

}  // namespace krv
