/*
 * Runs the shared report-format browse for the "IN Ticket List" member, handing it the routine
 * that edits a format and the one that prints it.
 */
#include "reports/ticketlist/browse_in_ticket_list_limits.h"

#include "reports/formats/report_format_browse.h"
#include "reports/ticketlist/print_in_ticket_list.h"
#include "reports/ticketlist/update_in_ticket_list_limits.h"

void BrowseINTicketListLimits() {
    krv::runReportFormatBrowse(krv::reportMember("IN Ticket List"), UpdateINTicketListLimits, PrintINTicketList);
}
