/*
 * Lays out the ticket proof listing on a page of 8500 by 11000 thousandths of an inch. It adds a
 * page header band and a page footer band, then five detail bands that the caller prints itself,
 * choosing for each line which band goes out. layOutTicketProof returns the band ids for that
 * choice. The controls are bound to `line`, `totals` and INT, so the caller loads these before it
 * prints each band.
 */
#include "transactions/tickets/ticket_proof_report.h"

#include "platform/runtime/report/report_binding.h"
#include "records/globals.h"
#include "records/in_ticket.h"
#include "frame/reportout/report_controls.h"

namespace krv {
namespace {

using report::Align;
using report::ControlType;

const metafile::Font plain{.face = "Arial Narrow", .height = 111};
const metafile::Font bold{.face = "Arial Narrow", .height = 111, .weight = 700};
const metafile::Font title{.face = "Arial Narrow", .height = 194, .weight = 700};

// Every detail band is one line high. The two total bands add 30 so that the rule can sit above
// the figure.
constexpr int lineHeight = 170;

// Columns, in thousandths of an inch from the detail area's left edge.
constexpr int ticketX = 0, ticketW = 650;
// Each column starts where the previous one ends (date 650 + 650 gives description 1300). Item is
// the exception: the description ends at 2850 and item starts at 2900.
constexpr int dateX = 650, dateW = 650;
constexpr int descriptionX = 1300, descriptionW = 1550;
constexpr int itemX = 2900, itemW = 950;
constexpr int locationX = 3850, locationW = 600;
constexpr int areaX = 4450, areaW = 600;
constexpr int toX = 5050, toW = 1650;
constexpr int quantityX = 6700, quantityW = 800;

// Both line bands use this, so a ticket's first line and its further lines place the item, source,
// destination and quantity in the same columns.
void addLineColumns(report::Report& report, int band, const TicketLine& line) {
    using report::bindValue;
    addBound(report, band, itemX, 0, itemW, bindValue(line.item, "@s15"), plain);
    addBound(report, band, locationX, 0, locationW, bindValue(line.locationFrom, "@s10"), plain);
    addBound(report, band, areaX, 0, areaW, bindValue(line.areaFrom, "@s10"), plain);
    addBound(report, band, toX, 0, toW, bindValue(line.destination, "@s50"), plain);
    addBound(report, band, quantityX, 0, quantityW, bindValue(line.quantity, "@n-24.2"), plain, Align::Right);
}

void addPageHeader(report::Report& report) {
    // The header starts 500 in and 400 down and is 1050 high. Its closing rule at 1040 lies inside
    // it, and the detail area begins at 1550, which is 100 below the header's end at 1450.
    int header = addBand(report, ControlType::HeaderBand, 500, 400, 7500, 1050);
    int date = addLabel(report, header, 0, 0, 1000, "", plain);
    // The date and time labels carry no text; their Special setting fills them when the report
    // runs, shown through their pictures.
    report.control(date).special = report::Special::RunDate;
    report.control(date).picture = "@d1";
    addLabel(report, header, 1500, 0, 4500, GLO.COMPANYNAME.clipped(), bold, Align::Center);
    addLabel(report, header, 6500, 0, 400, "Run:", plain);
    int time = addLabel(report, header, 6900, 0, 600, "", plain, Align::Right);
    report.control(time).special = report::Special::RunTime;
    report.control(time).picture = "@t3";
    addLabel(report, header, 1500, 220, 4500, "Inventory Pick Ticket Proof Listing", title, Align::Center);
    // The group headings span their columns. Ticket Information runs from 0 to the description's
    // end at 2850. Ticket Detail Information runs from item at 2900 to the quantity's end at 7500,
    // a width of 4600.
    addLabel(report, header, ticketX, 600, descriptionX + descriptionW, "Ticket Information", bold, Align::Center);
    addLabel(report, header, itemX, 600, quantityX + quantityW - itemX, "Ticket Detail Information", bold,
             Align::Center);
    addLabel(report, header, ticketX, 780, ticketW, "Ticket", bold);
    addLabel(report, header, ticketX, 900, ticketW, "Number", bold);
    addLabel(report, header, dateX, 900, dateW, "Date", bold);
    addLabel(report, header, descriptionX, 900, descriptionW, "Description", bold);
    addLabel(report, header, itemX, 900, itemW, "Item ID", bold);
    addLabel(report, header, locationX, 780, locationW + areaW, "From", bold, Align::Center);
    addLabel(report, header, locationX, 900, locationW, "Location", bold);
    addLabel(report, header, areaX, 900, areaW, "Area", bold);
    addLabel(report, header, toX, 900, toW, "To", bold);
    addLabel(report, header, quantityX, 900, quantityW, "Quantity", bold, Align::Right);
    addRule(report, header, 0, 1040, 7500);
}

void addPageFooter(report::Report& report) {
    // The footer runs from 10250 to 10500, below the detail area, which ends at 1550 + 8650 =
    // 10200.
    int footer = addBand(report, ControlType::FooterBand, 500, 10250, 7500, 250);
    addLabel(report, footer, 0, 0, 400, "Page:", plain);
    int page = addLabel(report, footer, 400, 0, 500, "", plain);
    report.control(page).special = report::Special::PageNumber;
    report.control(page).picture = "@N4";
    addBound(report, footer, 1500, 0, 6000, report::bindValue(GLO.REPORTFOOTERMESSAGE, "@s100"), plain);
}

}  // namespace

TicketProofBands layOutTicketProof(report::Report& report, const TicketLine& line, const TicketProofTotals& totals) {
    using report::bindValue;
    report.setPaper(8500, 11000);
    report.detailArea() = {500, 1550, 7500, 8650};
    addPageHeader(report);
    addPageFooter(report);

    TicketProofBands bands;
    // Only a ticket's first line carries its number, date and description. The further-line band
    // repeats just the line columns, so these fields print once for each ticket.
    bands.ticketHeader = addBand(report, ControlType::DetailBand, 0, 0, 7500, lineHeight);
    addBound(report, bands.ticketHeader, ticketX, 0, ticketW, bindValue(INT.TicketNumber, "@s10"), plain);
    addBound(report, bands.ticketHeader, dateX, 0, dateW, bindValue(INT.Date, "@d1b"), plain);
    addBound(report, bands.ticketHeader, descriptionX, 0, descriptionW, bindValue(INT.Description, "@s50"), plain);
    addLineColumns(report, bands.ticketHeader, line);

    bands.ticketDetail = addBand(report, ControlType::DetailBand, 0, 0, 7500, lineHeight);
    addLineColumns(report, bands.ticketDetail, line);

    bands.ticketTotals = addBand(report, ControlType::DetailBand, 0, 0, 7500, lineHeight + 30);
    addRule(report, bands.ticketTotals, quantityX, 0, quantityW);
    addLabel(report, bands.ticketTotals, toX, 30, toW, "Ticket Totals:", bold, Align::Right);
    addBound(report, bands.ticketTotals, quantityX, 30, quantityW, bindValue(totals.ticket, "@n-24.2"), bold,
             Align::Right);

    // This band holds no controls, so printing it leaves one blank line of lineHeight.
    bands.space = addBand(report, ControlType::DetailBand, 0, 0, 7500, lineHeight);

    bands.grandTotals = addBand(report, ControlType::DetailBand, 0, 0, 7500, lineHeight + 30);
    addRule(report, bands.grandTotals, quantityX, 0, quantityW);
    addLabel(report, bands.grandTotals, toX, 30, toW, "Grand Totals:", bold, Align::Right);
    addBound(report, bands.grandTotals, quantityX, 30, quantityW, bindValue(totals.grand, "@n-19.2"), bold,
             Align::Right);
    return bands;
}

}  // namespace krv
