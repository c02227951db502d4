#pragma once
// The pages of the ticket proof listing ("P102$REPORT"): a page header with the run date and
// time, the company and the column headings; a ticket's first line beside its number, date
// and description, its further lines, its total, a blank line and the grand total; a page
// footer with the page number and the footer message. The line bands print `line` and the
// ticket header fields of the thread's INT buffer as they are when the band prints.
#include "frame/reportout/ticket_lines.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/report/report.h"

namespace krv {

struct TicketProofTotals {
    Decimal ticket;
    Decimal grand;
};

struct TicketProofBands {
    int ticketHeader = 0;  // a ticket's first line
    int ticketDetail = 0;  // each further line
    int ticketTotals = 0;
    int space = 0;
    int grandTotals = 0;
};

TicketProofBands layOutTicketProof(report::Report& report, const TicketLine& line, const TicketProofTotals& totals);

}  // namespace krv
