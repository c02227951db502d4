// The proof listing: one pass over the tagged batches' unposted tickets in the report's
// closing step, each ticket's lines (or its assemblies with their components) printed
// and exported as they are read, totalled per ticket and overall.
#include "transactions/tickets/print_in_ticket_proof.h"

#include <string>
#include <utility>
#include <vector>

#include "frame/reportout/export_row.h"
#include "frame/reportout/report_frame.h"
#include "frame/reportout/ticket_lines.h"
#include "frame/reportout/ticket_reading.h"
#include "platform/runtime/core/picture.h"
#include "records/globals.h"
#include "records/in_as_hd.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/vocabularies.h"
#include "transactions/tickets/ticket_proof_report.h"

namespace krv {
namespace {

// Ticket and grand totals are rounded to these places after each quantity is added.
constexpr int totalPlaces = 2;

// An export cell of a number: its n-19.2 text without the leading blanks.
std::string exportNumber(const Decimal& value) {
    std::string text = Picture("@n-19.2").format(value);
    // For an all-blank text, find_first_not_of gives npos; taking the min with size then yields an
    // empty string instead of an out-of-range substr.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Holds one listing run's report, current line and running totals. The constructor lays out the
// bands against line_ and totals_, so those members must stay declared before bands_.
class TicketProofListing {
public:
    explicit TicketProofListing(std::vector<std::uint16_t> batches)
        : batches_(std::move(batches)), bands_(layOutTicketProof(report_, line_, totals_)) {}

    void run() {
        // ReportFrame runs the output sequence and calls list from its finish step, so all reading
        // happens there.
        ReportFrame(report_,
                    {.procedureName = "PrintINTicketProof",
                     .pdfName = "Pick Ticket Proof Listing",
                     .title = "Inventory Ticket Proof Listing",
                     .columnRows = {"\tTicket Information\t\t\tTicket Detail Information"},
                     .textFileName = "~KRVAR.TXT",
                     .countFile = &INTicket,
                     .files = {&INTicket, &INTkDet, &INAsHd}},
                    {.finish = [this] { return list(); }})
            .run();
    }

private:
    // A ticket, line, assembly or component that cannot be read stops the listing: its totals
    // would leave it out.
    ReadStatus list() {
        addExportRow("Ticket #\tDescription\tDate\tItem ID\tFrom\t\tTo\tQuantity");
        for (std::uint16_t batch : batches_)
            if (ReadStatus read = listBatch(batch); read.failed()) return read;
        // The last ticket is closed here, because listBatch closes a ticket only when the next one
        // begins.
        endTicket();
        report_.print(bands_.grandTotals);
        addExportRow("\t\t\t\t\t\tGrand Total:\t" + exportNumber(totals_.grand));
        return {};
    }

    ReadStatus listBatch(std::uint16_t batch) {
        // The BatchID key range is read in file order, and the loop stops at the first ticket of
        // another batch.
        INTicket.clear();
        INT.BatchID = batch;
        ReadStatus status;
        if (!status.took(INTicket.set(INTicketRecord::KeyBatchID))) return status;
        while (status.took(INTicket.next()) && INT.BatchID == batch) {
            // Posted tickets are left out of the listing and its totals.
            if (INT.Posted != 0) continue;
            // ticketsBegun_ spans all batches, so the previous ticket is closed even when it came
            // from an earlier batch.
            if (ticketsBegun_ > 0) endTicket();
            ++ticketsBegun_;
            // Resetting this makes the new ticket's first line print with the ticket header.
            linesOfTicket_ = 0;
            ReadStatus lines = holds(INT.Type, TicketType::Assembly)
                                   ? listAssemblies()
                                   : forEachPlainLine(INT.TicketID, [this] { listPlainLine(); });
            if (lines.failed()) return lines;
        }
        return status;
    }

    ReadStatus listAssemblies() {
        ReadStatus components;
        // Each assembly line prints but is not counted; only its components' ExtQuantity adds to
        // the totals.
        ReadStatus assemblies = forEachAssembly(INT.TicketID, [&] {
            line_ = assemblyTicketLine();
            printLine();
            // Component failures are gathered apart and added after the walk, so a failure in
            // either the assemblies or their components fails the listing.
            components.add(forEachComponent(INAH.RecordID, [this] {
                line_ = componentTicketLine(INTD.ExtQuantity);
                count(line_.quantity);
                printLine();
            }));
        });
        assemblies.add(components);
        return assemblies;
    }

    void listPlainLine() {
        line_ = plainTicketLine(INTD.Quantity);
        count(line_.quantity);
        printLine();
    }

    void count(const Decimal& quantity) {
        totals_.ticket = (totals_.ticket + quantity).rounded(totalPlaces);
        totals_.grand = (totals_.grand + quantity).rounded(totalPlaces);
    }

    // The ticket's first line prints beside the ticket's own columns, the others below it.
    void printLine() {
        // The counter is raised before the compare, so the first line of a ticket sees 1.
        const bool first = ++linesOfTicket_ == 1;
        report_.print(first ? bands_.ticketHeader : bands_.ticketDetail);
        addExportRow(ticketExportCells(first) + "\t" + clip(line_.item) + "\t" + line_.locationFrom + "\t" +
                     line_.areaFrom + "\t" + clip(line_.destination) + "\t" + exportNumber(line_.quantity));
    }

    void endTicket() {
        report_.print(bands_.ticketTotals);
        addExportRow("\t\t\t\t\t\tTicket Total:\t" + exportNumber(totals_.ticket));
        report_.print(bands_.space);
        addExportRow("");
        // Only the ticket total is reset; the grand total keeps running across tickets.
        totals_.ticket = 0;
    }

    std::vector<std::uint16_t> batches_;
    report::Report report_;
    TicketLine line_;
    TicketProofTotals totals_;
    TicketProofBands bands_;
    int ticketsBegun_ = 0;
    int linesOfTicket_ = 0;
};

}  // namespace

void printTicketProof(std::vector<std::uint16_t> batches) { TicketProofListing(std::move(batches)).run(); }

}  // namespace krv

void PrintINTicketProof() {
    std::vector<std::uint16_t> batches;
    // TAGQUE's ids are copied under its lock and each is narrowed to 16 bits; the listing itself
    // runs after the lock is released.
    GLO.TAGQUE.locked([&](auto& tags) {
        for (const TagQueueRow& tag : tags.rows()) batches.push_back(static_cast<std::uint16_t>(tag.ID));
        return 0;
    });
    krv::printTicketProof(std::move(batches));
}
