// The printed pick ticket of the ticket whose id the caller left in DECIMALVARIABLE: company
// block and logo on every page, 32 rows a page (its plain lines, then each assembly's
// components), and the lines to sign once the rows are done.
#include "transactions/tickets/print_pick_ticket.h"

#include <algorithm>
#include <string>

#include "frame/reportout/report_frame.h"
#include "frame/reportout/ticket_reading.h"
#include "frame/row_lookup.h"
#include "records/globals.h"
#include "records/in_as_hd.h"
#include "records/in_master.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/systems.h"
#include "records/vocabularies.h"
#include "transactions/tickets/form_logo.h"
#include "transactions/tickets/pick_ticket_company.h"
#include "transactions/tickets/pick_ticket_report.h"

namespace krv {
namespace {

constexpr long rowsPerPage = 32;

std::string placeText(const std::string& location, const std::string& area) {
    return "Loc: " + location + "  Area: " + area;
}

// Where a plain line's stock goes; blank for a general-ledger account or an unknown type.
std::string plainLineMoveTo() {
    const std::optional<DestinationType> type = storedAs<DestinationType>(INTD.Type.view());
    if (type == DestinationType::Job) return "Job: " + INTD.JobID.clipped() + "  Code: " + INTD.CostCode.clipped();
    if (type == DestinationType::Location) return placeText(INTD.LocationTo.clipped(), INTD.BinTo.clipped());
    if (type == DestinationType::Equipment)
        return "Equip: " + INTD.EquipmentID.clipped() + "  Code: " + INTD.CostCategory.clipped();
    return {};
}

class PickTicketPrint {
public:
    PickTicketPrint() : layout_(layOutPickTicket(report_, values_)) {}

    bool run() {
        ReportFrame frame(report_,
                          {.procedureName = "PrintPickTicket",
                           .pdfName = "Pick Ticket",
                           .textFileName = "~KRVAR.TXT",
                           .countFile = &INTicket,
                           .files = {&INTicket, &INTkDet, &INAsHd, &INMaster, &Systems},
                           .offersExport = false},
                          {.finish = [this] { return print(); }});
        frame.run();
        return !frame.stoppedAtFailure();
    }

private:
    // A ticket, line, item or company row that cannot be read stops the ticket: a row left
    // out would not be picked.
    ReadStatus print() {
        if (ReadStatus read = fillCompany(); read.failed()) return read;
        const std::uint32_t ticketId = static_cast<std::uint32_t>(Decimal(GLO.DECIMALVARIABLE).toInteger());
        ReadStatus status;
        INTicket.clear();  // a ticket that is not there prints a blank header, never the buffer's last ticket
        INT.TicketID = ticketId;
        const bool found = lookUp(INTicket, INTicketRecord::KeyTicketID, status);
        if (status.failed()) return status;
        if (found && !countRows(ticketId, status)) return status;
        pages_ = std::max(1L, (rows_ + rowsPerPage - 1) / rowsPerPage);  // a ticket without rows is one page
        values_.pageOfPage = "1 of " + std::to_string(pages_);
        if (found) {
            status.add(forEachPlainLine(ticketId, [&] { printRow(INTD.Quantity, plainLineMoveTo(), status); }));
            status.add(forEachAssembly(ticketId, [&] {
                status.add(forEachComponent(INAH.RecordID, [&] {
                    printRow(INTD.ExtQuantity, "Asmbly at " + placeText(INAH.Location.clipped(), INAH.Bin.clipped()),
                             status);
                }));
            }));
            if (status.failed()) return status;
        }
        report_.print(layout_.filledBy);
        return status;
    }

    // The company row missing prints a blank company block.
    ReadStatus fillCompany() {
        Systems.clear();
        ReadStatus status;
        if (!status.took(Systems.set()) || !status.took(Systems.next())) Systems.clear();
        if (status.failed()) return status;
        values_.companyName = GLO.COMPANYNAME.clipped();
        values_.companyLines = companyBlock(SYS).lines;
        if (ReadStatus logo = fetchCompanyLogo(SYS); logo.failed()) return logo;
        placeCompanyLogo(report_, layout_.logo, layout_.companyTexts);
        return status;
    }

    // False when a row could not be read (`status` tells which).
    bool countRows(std::uint32_t ticketId, ReadStatus& status) {
        rows_ = 0;
        status.add(forEachPlainLine(ticketId, [&] { ++rows_; }));
        status.add(forEachAssembly(ticketId, [&] { status.add(forEachComponent(INAH.RecordID, [&] { ++rows_; })); }));
        return !status.failed();
    }

    void printRow(const Decimal& quantity, const std::string& moveTo, ReadStatus& status) {
        values_.quantityNeeded = quantity.rounded(2);
        values_.locationArea = INTD.LocationFrom.blank() || INTD.BinFrom.blank()
                                   ? ""
                                   : placeText(INTD.LocationFrom.clipped(), INTD.BinFrom.clipped()).substr(0, 40);
        values_.moveTo = moveTo.substr(0, 40);
        fitDestination(report_, layout_, values_.moveTo);
        INM.ItemID = INTD.ItemID.view();
        (void)lookUp(INMaster, INMasterRecord::KeyItemID, status);  // an item not on file prints blank
        values_.itemAndDescription = ("(" + INTD.ItemID.clipped() + ") " + INM.Description.clipped()).substr(0, 80);
        report_.print(layout_.line);
        ++counter_;
        // Every 32nd row but the last ends its page.
        if (counter_ % rowsPerPage == 0 && counter_ < rows_) {
            report_.print(layout_.continued);
            values_.pageOfPage = std::to_string(counter_ / rowsPerPage + 1) + " of " + std::to_string(pages_);
        }
    }

    report::Report report_;
    PickTicketValues values_;
    PickTicketLayout layout_;
    long rows_ = 0;
    long pages_ = 1;
    long counter_ = 0;
};

}  // namespace

bool printPickTicket() { return PickTicketPrint().run(); }

}  // namespace krv

void PrintPickTicket() { (void)krv::printPickTicket(); }
