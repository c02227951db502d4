#include "transactions/lines/whole_ticket_removal.h"

#include <string>
#include <vector>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_item.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/notes.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/used_serial_ids.h"
#include "transactions/lines/write_failure.h"

namespace krv {
namespace {

// A ticket's notes are kept under its id as text.
constexpr std::string_view ticketNotesFile = "INTicket";

// What a ticket is made of, gathered before anything is removed, since each removal moves
// the files' positions.
struct TicketParts {
    std::vector<std::uint32_t> lines;       // plain lines and assembly components
    std::vector<std::uint32_t> assemblies;  // INAsHd RecordIDs
    std::vector<std::uint32_t> notes;       // Notes RecordIDs
    std::vector<std::uint32_t> usedSerials; // serials of those lines in USEDSERIALID now
};

// The lines whose `ownerField` (read through `key`, which it leads) holds `owner`.
void gatherLines(const KeyRef& key, ULong INTkDetRecord::*ownerField, std::uint32_t owner, TicketParts& parts,
                 ReadStatus& read) {
    INTkDet.clear();
    INTD.*ownerField = owner;
    if (!read.took(INTkDet.set(key))) return;
    while (read.took(INTkDet.next()) && INTD.*ownerField == owner) {
        parts.lines.push_back(INTD.DetailID);
        const auto serial = static_cast<std::uint32_t>(INTD.SerialID.get());
        if (serial != 0 && serialUsed(serial)) parts.usedSerials.push_back(serial);
    }
}

// Every part of the ticket; a read that fails is kept in `read` (the parts are not all there then).
TicketParts gatherParts(std::uint32_t ticketId, ReadStatus& read) {
    TicketParts parts;
    gatherLines(INTkDetRecord::KeyTicketID, &INTkDetRecord::TicketID, ticketId, parts, read);
    INAsHd.clear();
    INAH.TicketID = ticketId;
    if (read.took(INAsHd.set(INAsHdRecord::KeyTicketID)))
        while (read.took(INAsHd.next()) && INAH.TicketID == ticketId) parts.assemblies.push_back(INAH.RecordID);
    for (std::uint32_t assembly : parts.assemblies)
        gatherLines(INTkDetRecord::KeyAssemblyID, &INTkDetRecord::AssemblyID, assembly, parts, read);
    const std::string entity = std::to_string(ticketId);
    Notes.clear();
    NOTE.FileName = ticketNotesFile;
    NOTE.EntityID = entity;
    if (read.took(Notes.set(NotesRecord::KeyEntityID)))
        while (read.took(Notes.next()) && NOTE.FileName == ticketNotesFile && NOTE.EntityID == entity)
            parts.notes.push_back(NOTE.RecordID);
    return parts;
}

// Reads the row of `file` whose key the caller put in the buffer and deletes it; a row
// already gone is nothing to do.
int removeRow(File& file, const KeyRef& key) {
    if (std::optional<int> done = unlessRowRead(file.get(key))) return *done;
    return file.remove();
}

}  // namespace

int removeWholeTicket(std::uint32_t ticketId, TicketHeader header) {
    std::string operation = " Deleting INTicket";  // blank while a line's removal reports its own failure
    TicketParts parts;
    ReadStatus read;
    const int code = inWriteTransaction({&INTicket, &INTkDet, &INAsHd, &Notes, &INPurch, &INItem}, [&] {
        if (int rc = refuseWhenPosted(ticketId)) return rc;
        read = {};
        parts = gatherParts(ticketId, read);
        operation.clear();
        if (read.failed()) {
            setThreadError(read.failure());
            return read.failure().code;  // a ticket never goes in part
        }
        for (std::uint32_t line : parts.lines)
            if (int rc = removeTicketLine(line)) return rc;
        operation = " Deleting INAsHd";
        for (std::uint32_t assembly : parts.assemblies) {
            INAsHd.clear();
            INAH.RecordID = assembly;
            if (int rc = removeRow(INAsHd, INAsHdRecord::KeyRecordID)) return rc;
        }
        operation = " Deleting Notes";
        for (std::uint32_t note : parts.notes) {
            Notes.clear();
            NOTE.RecordID = note;
            if (int rc = removeRow(Notes, NotesRecord::KeyRecordID)) return rc;
        }
        if (header == TicketHeader::Keep) return 0;
        operation = " Deleting INTicket";
        INTicket.clear();
        INT.TicketID = ticketId;
        return removeRow(INTicket, INTicketRecord::KeyTicketID);
    });
    if (code == 0) return 0;
    // The lines removed before the failure are back: so are their serials.
    for (std::uint32_t serial : parts.usedSerials) noteSerialUsed(serial);
    if (!warnOfFailedRead(read) && !operation.empty()) showWriteFailure(operation);
    return code;
}

}  // namespace krv
