/*
 * Prints the Inventory Pick Ticket Listing together with a tab-separated export row for each
 * printed band. The constructor lays the bands out once. Their controls hold lambdas or pointers
 * that read line_ and the running sums only when a band prints. run hands list to the print frame,
 * and list drives a TicketListPass with two callbacks: one at each ticket's start, which closes
 * the previous ticket's totals, and one per line. Assembly rows print but add to no sum. Grand
 * totals end the listing unless progress stopped the pass.
 */
#include "reports/ticketlist/print_in_ticket_list.h"

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_controls.h"
#include "platform/runtime/core/picture.h"
#include "records/records.h"
#include "reports/formats/export_cell.h"
#include "reports/formats/limit_lines.h"
#include "reports/formats/report_format_print.h"
#include "reports/ticketlist/ticket_list_rows.h"

namespace krv {
namespace {

using report::Align;

constexpr const char* shownNumber = "@n-_14.2";
constexpr const char* exportNumber = "@n-15.2";
// Every running sum is rounded to two places after each addition, not only at the end.
constexpr int totalPlaces = 2;

// Columns, in thousandths of an inch across the detail area.
struct Column {
    int x;
    int width;
};
// Each column starts 10 after the previous one ends. For example, the description runs 660 to 2160
// and the date starts at 2170; the last column ends at 7190 + 810 = 8000.
constexpr Column ticketColumn{0, 650}, descriptionColumn{660, 1500}, dateColumn{2170, 560}, itemColumn{2740, 950},
    locationColumn{3700, 600}, areaColumn{4310, 600}, toColumn{4920, 1500}, quantityColumn{6430, 750},
    priceColumn{7190, 810};

std::string shownDate(long date) { return exportCell(formatPicture(date, "@d1b")); }

class TicketListReport {
public:
    TicketListReport() { layOut(); }

    void run() {
        print_.run({.limitLines = ticketListLimitLines, .body = [this](ReportFrame& frame) { return list(frame); }});
    }

private:
    int bound(int band, Column column, report::TextSource text, Align align = Align::Left,
              const metafile::Font* font = nullptr) {
        return addBound(print_.report(), band, column.x, 0, column.width, std::move(text), font ? *font : print_.font(),
                        align);
    }

    int number(int band, Column column, const Decimal* value, const metafile::Font* font = nullptr) {
        // The pointer is read when the band prints, so the figure shown is the value at that
        // moment. The sums must therefore stay members at fixed addresses.
        return bound(
            band, column, [value] { return formatPicture(*value, shownNumber); }, Align::Right, font);
    }

    void layOutHeadings() {
        report::Report& report = print_.report();
        metafile::Font bold = print_.font();
        bold.weight = 700;
        constexpr int captionTop = 440;
        // The caption spans from the ticket column to the end of the date column, 0 to 2730. The
        // second caption spans 2740 to 8000, a width of 5260.
        addLabel(report, print_.header(), ticketColumn.x, captionTop, dateColumn.x + dateColumn.width,
                 "Ticket Information", bold, Align::Center);
        addLabel(report, print_.header(), itemColumn.x, captionTop, priceColumn.x + priceColumn.width - itemColumn.x,
                 "Ticket Detail Information", bold, Align::Center);
        print_.heading(ticketColumn.x, ticketColumn.width, "Ticket", "Number");
        print_.heading(descriptionColumn.x, descriptionColumn.width, "", "Description");
        print_.heading(dateColumn.x, dateColumn.width, "", "Date");
        print_.heading(itemColumn.x, itemColumn.width, "", "Item ID");
        print_.heading(locationColumn.x, locationColumn.width, "From", "Location");
        print_.heading(areaColumn.x, areaColumn.width, "", "Area");
        print_.heading(toColumn.x, toColumn.width, "", "To");
        print_.heading(quantityColumn.x, quantityColumn.width, "", "Quantity", Align::Right);
        print_.heading(priceColumn.x, priceColumn.width, "", "Price", Align::Right);
    }

    void addLineColumns(int band) {
        bound(band, itemColumn, [this] { return line_.item; });
        bound(band, locationColumn, [this] { return line_.locationFrom; });
        bound(band, areaColumn, [this] { return line_.areaFrom; });
        bound(band, toColumn, [this] { return line_.destination; });
        number(band, quantityColumn, &line_.quantity);
        // price is optional; a line without one prints a blank cell rather than zero.
        bound(
            band, priceColumn,
            [this] { return line_.price ? formatPicture(*line_.price, shownNumber) : std::string(); }, Align::Right);
    }

    int totalsBand(const char* label, const Decimal* quantity, const Decimal* value, int rules) {
        report::Report& report = print_.report();
        metafile::Font bold = print_.font();
        bold.weight = 700;
        const int line = print_.font().height + 30;
        // The band height is a text line plus 30 per rule plus 30. For example, one rule gives
        // line + 60 and two rules give line + 90.
        const int band = print_.detailBand(line + 30 * (rules + 1));
        // Rules sit at 10, 35, and so on, spanning the quantity and price columns from 6430 to
        // 8000.
        for (int rule = 0; rule < rules; ++rule)
            addRule(report, band, quantityColumn.x, 10 + 25 * rule,
                    priceColumn.x + priceColumn.width - quantityColumn.x);
        // Puts the label and figures just under the last rule. One rule gives a top of 30 below
        // the rule at 10; two rules give 55 below the rule at 35.
        const int top = 30 + 25 * (rules - 1);
        addLabel(report, band, toColumn.x, top, toColumn.width, label, bold, Align::Right);
        // number places its control at the top of the band, so its y is moved down to the label's.
        report.control(number(band, quantityColumn, quantity, &bold)).y = top;
        report.control(number(band, priceColumn, value, &bold)).y = top;
        return band;
    }

    void layOut() {
        layOutHeadings();
        const int line = print_.font().height + 30;
        // The header band adds the ticket number, description and date to the line columns; the
        // detail band repeats only the line columns.
        ticketHeader_ = print_.detailBand(line);
        bound(ticketHeader_, ticketColumn, [] { return INT.TicketNumber.clipped(); });
        bound(ticketHeader_, descriptionColumn, [] { return INT.Description.clipped(); });
        bound(ticketHeader_, dateColumn, [] { return formatPicture(static_cast<long>(INT.Date), "@d1b"); });
        addLineColumns(ticketHeader_);
        ticketDetail_ = print_.detailBand(line);
        addLineColumns(ticketDetail_);
        ticketTotals_ = totalsBand("Ticket Totals:", &ticketQuantity_, &ticketTotal_, 1);
        space_ = print_.detailBand(line);
        grandTotals_ = totalsBand("Grand Totals:", &totalQuantity_, &grandTotal_, 2);
    }

    void printRow(const TicketLine& line, TicketRow kind) {
        line_ = line;
        // rowsOfTicket_ is zeroed at each ticket's start, so only a ticket's first row prints the
        // header band.
        const bool first = ++rowsOfTicket_ == 1;
        print_.report().print(first ? ticketHeader_ : ticketDetail_);
        std::string row = ticketExportCells(first);
        for (const std::string* text : {&line.item, &line.locationFrom, &line.areaFrom, &line.destination})
            row += "\t" + exportCell(*text);
        addExportRow(row + "\t" + exportedNumber(line.quantity, exportNumber) + "\t" +
                     (line.price ? exportedNumber(*line.price, exportNumber) : std::string()));
        // Assembly rows neither add to the sums nor set linesSinceTotals_. A ticket with only
        // assembly rows therefore gets no totals band.
        if (kind == TicketRow::Assembly) return;
        linesSinceTotals_ = true;
        for (Decimal* sum : {&ticketQuantity_, &totalQuantity_}) *sum = (*sum + line.quantity).rounded(totalPlaces);
        // A line without a price adds zero to the value totals.
        for (Decimal* sum : {&ticketTotal_, &grandTotal_})
            *sum = (*sum + line.price.value_or(Decimal())).rounded(totalPlaces);
    }

    void printTotals(int band, const char* label, const Decimal& quantity, const Decimal& value) {
        print_.report().print(band);
        // Six leading tabs put the label in the seventh cell, under the "To" heading, followed by
        // the quantity and price cells.
        addExportRow(std::string("\t\t\t\t\t\t") + label + "\t" + exportedNumber(quantity, exportNumber) + "\t" +
                     exportedNumber(value, exportNumber));
    }

    // The totals of the ticket listed last, once it has listed a line.
    void endTicket() {
        // Called at every ticket's start and once at the end. The flag stops the first call, when
        // no ticket came before, from printing empty totals.
        if (!linesSinceTotals_) return;
        printTotals(ticketTotals_, "Ticket Totals:", ticketQuantity_, ticketTotal_);
        print_.report().print(space_);
        addExportRow("");
        // Only the ticket sums restart; the grand sums carry on across tickets.
        ticketQuantity_ = Decimal();
        ticketTotal_ = Decimal();
        linesSinceTotals_ = false;
    }

    ReadStatus list(ReportFrame& frame) {
        GatheringProgress progress(frame);
        TicketListPass pass(TicketListLimits::ofFormat());
        ReadStatus read = pass.run(
            [this] {
                // Must run before rowsOfTicket_ is zeroed, closing the ticket just finished before
                // the next one's header.
                endTicket();
                rowsOfTicket_ = 0;
            },
            [this](const TicketLine& line, TicketRow kind) { printRow(line, kind); }, progress.callback());
        if (read.failed()) return read;  // writes nothing: the next sound pass repairs its lines
        // Runs after any sound pass, including one that progress stopped.
        pass.repairExtendedQuantities();
        // A stopped pass ends without the last ticket's totals or the grand totals.
        if (progress.stopped()) return read;
        endTicket();
        printTotals(grandTotals_, "Grand Totals:", totalQuantity_, grandTotal_);
        return {};
    }

    ReportFormatPrint print_{{.member = reportMember("IN Ticket List"),
                              .title = "Inventory Pick Ticket Listing",
                              .columnRows = {"Ticket Information\t\t\tTicket Detail Information",
                                             "Ticket #\tDescription\tDate\tItem ID\tFrom\t\tTo\tQuantity\tPrice"},
                              .countFile = &INTicket,
                              .files = {&GLFiscal, &INAsHd, &INTicket, &INTkDet},
                              .textFileName = "~KRVAR.TXT",
                              .pdfName = "Pick Ticket Listing"}};
    int ticketHeader_ = 0;
    int ticketDetail_ = 0;
    int ticketTotals_ = 0;
    int space_ = 0;
    int grandTotals_ = 0;
    // A copy of the line being printed, read by the line-column lambdas when a band prints.
    TicketLine line_;
    int rowsOfTicket_ = 0;
    // Set by a summed line and cleared once its ticket's totals are printed.
    bool linesSinceTotals_ = false;
    Decimal ticketQuantity_;
    Decimal ticketTotal_;
    Decimal totalQuantity_;
    Decimal grandTotal_;
};

}  // namespace

// Three limit lines, each either the chosen range or "All". A failed fiscal-period read is
// recorded in limits.read.
ReportLimitLines ticketListLimitLines() {
    ReportLimitLines limits;
    std::vector<std::string>& lines = limits.lines;
    // The ticket ID range is kept in POL's Job fields.
    lines.push_back(POL.SelectedJobs.value != 0 ? "Ticket IDs: " + POL.JobFrom.clipped() + " TO " + POL.JobTo.clipped()
                                                : "Ticket IDs: All");
    lines.push_back(POL.SelectedRef.value != 0 ? fiscalPeriodLine(POL.RefFrom.get(), POL.RefTo.get(), limits.read)
                                               : "Fiscal Periods: All");
    lines.push_back(POL.SelectedDates.value != 0
                        ? "Dates: " + shownDate(POL.DateFrom.get()) + " TO " + shownDate(POL.DateTo.get())
                        : "Dates: All");
    return limits;
}

}  // namespace krv

void PrintINTicketList() {
    krv::TicketListReport report;
    report.run();
}
