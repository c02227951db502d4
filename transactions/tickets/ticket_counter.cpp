/*
 * Peeks at the system record's ticket counter when a ticket opens, then takes and raises it inside
 * one write transaction at save.
 */
#include "transactions/tickets/ticket_counter.h"

#include "records/short_write.h"
#include "records/systems.h"

namespace krv {

std::int32_t offeredTicketNumber(ReadStatus& read) {
    const bool found = read.took(openFiles({&Systems})) && read.took(readSystemRecord());
    return found && SYS.AutoTicketNumber != 0 ? static_cast<std::int32_t>(SYS.NextTicketNumber) : 0;
}

TicketNumberTaken takeTicketNumber(std::int32_t offered) {
    TicketNumberTaken taken{.number = offered};
    taken.code = inWriteTransaction({&Systems}, [&] {
        if (int code = readSystemRecord()) return code;
        if (SYS.AutoTicketNumber == 0) return 0;
        taken.numbered = true;
        taken.number = SYS.NextTicketNumber;
        // If 41 was offered but another save has raised the counter to 42, the ticket gets 42,
        // changed is set and the counter becomes 43.
        taken.changed = taken.number != offered;
        SYS.NextTicketNumber = taken.number + 1;
        return Systems.put();
    });
    return taken;
}

}  // namespace krv
