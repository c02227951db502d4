#pragma once
// The Inventory Pick Ticket Listing: the posted tickets of a format's ticket-id, fiscal-period
// and date limits in ticket-id order, each with its lines (an assembly ticket: each assembly
// with its components), their quantities and prices, a total per ticket and a grand total,
// for the format REPORTFILTER names. Lines whose extended quantity was never filled show and
// total their quantity, and are written back so.
#include "frame/module_hooks.h"
#include "frame/reportout/report_limit_lines.h"

KRVIN_EXPORT void PrintINTicketList();

namespace krv {

// The report's parameter lines for the format in POL, after its menu and title lines (reads
// the names of its fiscal periods in GLFiscal, open).
ReportLimitLines ticketListLimitLines();

}  // namespace krv
