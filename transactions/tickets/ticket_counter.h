#pragma once
// The system record's pick-ticket counter. A new ticket is offered the counter's value when it
// opens; its OK takes the number in one short write that reads the counter, takes its current
// value and raises it, so two tickets saved at the same moment never share a number.
//
//   long offered = offeredTicketNumber(read);      // at open: 0 when numbering is off
//   TicketNumberTaken taken = takeTicketNumber(offered);   // at OK, number not typed over
//   if (taken.numbered) ... the ticket takes taken.number (blank for 0) ...
//   if (taken.changed) ... "Ticket Number Change" ...
#include <cstdint>

#include "platform/runtime/data/read_status.h"

namespace krv {

// NextTicketNumber of the first Systems row when automatic numbering is on, else 0. A Systems
// that cannot be opened or read is no answer that numbering is off: the failure is kept in
// `read`, for the form to stop on before the person types.
std::int32_t offeredTicketNumber(ReadStatus& read);

struct TicketNumberTaken {
    int code = 0;             // the runtime code of a failed read or write ("Saving Systems")
    std::int32_t number = 0;  // the number the ticket gets; `offered` when numbering is off
    bool changed = false;     // another ticket took the offered number meanwhile
    bool numbered = false;    // numbering is on: `number` is the ticket's and the counter was raised
};

TicketNumberTaken takeTicketNumber(std::int32_t offered);

}  // namespace krv
