#include "transactions/batches/ticket_transfer.h"

#include <string>
#include <string_view>

#include "frame/failed_read_warning.h"
#include "records/in_item.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/notes.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/write_failure.h"

namespace krv {
namespace {

// A ticket's notes are kept under its id as text.
constexpr std::string_view ticketNotesFile = "INTicket";

// The ticket's plain lines; a read that fails is kept in `read`.
std::vector<std::uint32_t> plainLinesOf(std::uint32_t ticket, ReadStatus& read) {
    std::vector<std::uint32_t> lines;
    INTkDet.clear();
    INTD.TicketID = ticket;
    if (!read.took(INTkDet.set(INTkDetRecord::KeyTicketID))) return lines;
    while (read.took(INTkDet.next()) && INTD.TicketID == ticket) lines.push_back(INTD.DetailID);
    return lines;
}

// The ticket's notes; a read that fails is kept in `read`.
std::vector<std::uint32_t> notesOf(std::uint32_t ticket, ReadStatus& read) {
    std::vector<std::uint32_t> notes;
    const std::string entity = std::to_string(ticket);
    Notes.clear();
    NOTE.FileName = ticketNotesFile;
    NOTE.EntityID = entity;
    if (!read.took(Notes.set(NotesRecord::KeyEntityID))) return notes;
    while (read.took(Notes.next()) && NOTE.FileName == ticketNotesFile && NOTE.EntityID == entity)
        notes.push_back(NOTE.RecordID);
    return notes;
}

// Steps of a transfer inside its short write, naming the step that failed in `operation`.
class Transfer {
public:
    explicit Transfer(std::string& operation) : operation_(operation) {}

    int move(std::uint32_t ticket, std::uint16_t target) {
        operation_ = " Saving INTicket";
        if (int rc = fetchUnpostedTicket(ticket)) return rc;
        INT.BatchID = target;
        return INTicket.put();
    }

    int copy(std::uint32_t ticket, std::uint16_t target, std::uint32_t& copied) {
        operation_ = " Inserting INTicket";
        if (int rc = fetchUnpostedTicket(ticket)) return rc;
        const INTicketRecord source = INT;
        const std::vector<std::uint32_t> lines = plainLinesOf(ticket, read_);
        const std::vector<std::uint32_t> notes = notesOf(ticket, read_);
        if (read_.failed()) {
            operation_.clear();  // told as a failed read: never a copy of part of the ticket
            setThreadError(read_.failure());
            return read_.failure().code;
        }
        INT = source;
        INT.TicketID = 0;   // the file numbers the copy
        INT.BatchID = target;
        if (int rc = INTicket.add()) return rc;
        copied = INT.TicketID;
        for (std::uint32_t line : lines)
            if (int rc = copyLine(line, copied)) return rc;
        for (std::uint32_t note : notes)
            if (int rc = copyNote(note, copied)) return rc;
        return 0;
    }

private:
    int copyLine(std::uint32_t line, std::uint32_t ticket) {
        operation_ = " Inserting INTkDet";
        INTkDet.clear();
        INTD.DetailID = line;
        if (int rc = INTkDet.get(INTkDetRecord::KeyDetailID)) return rc;
        INTD.TicketID = ticket;
        INTD.DetailID = 0;   // the file numbers the copy
        INTD.SerialID = 0;
        operation_.clear();  // the line's save names its own failing step
        return saveCommittedLine(nullptr);
    }

    int copyNote(std::uint32_t note, std::uint32_t ticket) {
        operation_ = " Inserting Notes";
        Notes.clear();
        NOTE.RecordID = note;
        if (int rc = Notes.get(NotesRecord::KeyRecordID)) return rc;
        NOTE.RecordID = 0;
        NOTE.EntityID = std::to_string(ticket);
        return Notes.add();
    }

public:
    // The read that failed, when one did.
    const ReadStatus& read() const { return read_; }

private:
    std::string& operation_;
    ReadStatus read_;
};

}  // namespace

int transferTickets(TicketTransfer kind, const std::vector<std::uint32_t>& tickets, std::uint16_t targetBatch,
                    std::vector<std::uint32_t>* placed) {
    std::string operation = " Saving INTicket";
    std::vector<std::uint32_t> result;
    Transfer transfer(operation);
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INItem, &Notes}, [&] {
        result.clear();
        for (std::uint32_t ticket : tickets) {
            std::uint32_t copied = ticket;
            const int rc = kind == TicketTransfer::Move ? transfer.move(ticket, targetBatch)
                                                        : transfer.copy(ticket, targetBatch, copied);
            if (rc) return rc;
            result.push_back(copied);
        }
        return 0;
    });
    if (code != 0 && !warnOfFailedRead(transfer.read()) && !operation.empty()) showWriteFailure(operation);
    if (code == 0 && placed) *placed = result;
    return code;
}

}  // namespace krv
