#pragma once
// "Inventory Ticket Proof Listing": the unposted pick tickets of the batches in TAGQUE, their
// lines, assemblies and components, with ticket and grand totals; previewed, printed, saved
// as PDF, e-mailed or exported through the report output sequence. Writes no data file.
#include "frame/module_hooks.h"

KRVIN_EXPORT void PrintINTicketProof();
