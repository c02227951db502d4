#pragma once
// "Inventory Ticket Proof Listing": the unposted pick tickets of the tagged batches, their
// lines, assemblies and components, with ticket and grand totals; previewed, printed, saved
// as PDF, e-mailed or exported through the report output sequence. Writes no data file.
#include <cstdint>
#include <vector>

#include "frame/module_hooks.h"

// The batches in TAGQUE.
KRVIN_EXPORT void PrintINTicketProof();

namespace krv {

// The unposted tickets of `batches`, in that order (the tags of the window that asks, not
// those other windows of the session hold).
void printTicketProof(std::vector<std::uint16_t> batches);

}  // namespace krv
