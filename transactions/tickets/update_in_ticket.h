#pragma once
// "Update the INTicket File": the header of one pick ticket or assembly ticket of a batch,
// with its lines and assemblies in one distribution list. The batch browse primes the ticket
// in INTicket (a new one with its batch in INT:BatchID) and the batch in INBatch, and runs it
// with request 1, 2, 3 (the header goes without a question; its lines were removed first) or 6.
#include <cstdint>

#include "frame/module_hooks.h"

namespace krv {

// Set to 1 by the form when a new ticket was saved; the batch browse reads and clears it.
extern thread_local std::uint8_t TicketAddedFlag;

}  // namespace krv

KRVIN_EXPORT void UpdateINTicket();
