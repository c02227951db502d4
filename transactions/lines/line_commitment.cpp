#include "transactions/lines/line_commitment.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/held_row.h"
#include "records/in_as_hd.h"
#include "records/in_bin.h"
#include "records/in_item.h"
#include "records/in_loc.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/in_serial.h"
#include "records/in_ticket.h"
#include "records/line_rules.h"
#include "records/posted_tickets.h"
#include "records/short_write.h"
#include "records/stock_rows.h"
#include "records/ticket_lines.h"
#include "records/write_refusal.h"
#include "transactions/lines/serial_lots.h"
#include "transactions/lines/ticket_status.h"
#include "transactions/lines/write_failure.h"

namespace krv {

namespace {

// A commitment goes on at the line's source, whose stock row is created when it has none (so
// that what a removal or posting later releases is what was committed); a line whose source
// location or area is still blank commits nothing, as no stock row stands at a blank place.
// A reversal takes off only what a row holds.
int changeCommitment(const INTkDetRecord& line, const Decimal& change, MissingStockRow missing) {
    if (change.isZero() || line.LocationFrom.blank() || line.BinFrom.blank()) return 0;
    return changeStock({line.ItemID, line.LocationFrom, line.BinFrom}, 0, change, missing);
}

// The stored line as the form read it (the row INTkDet read last), while it is still stored
// so; else the refusal of a line another user changed or deleted since. A refused line is then
// held as it now stands, so that the person, told, may save what they typed over it.
int lineAsRead(const INTkDetRecord& line, INTkDetRecord& asRead) {
    if (rowHeldAsRead(INTkDet, asRead, [&](const INTkDetRecord& held) { return held.DetailID == line.DetailID; }) == 0)
        return 0;
    INTkDet.clear();
    INTD.DetailID = line.DetailID;
    const int found = INTkDet.get(INTkDetRecord::KeyDetailID);
    if (found == errors::recordNotFound) return refuseDeletedLine();
    if (found != 0) return found;
    return refuseChangedLine();
}

// The lot the stored line holds for its serial number goes, in the save's own write, when the
// line no longer takes it (another item, an addition now, another serial number): a refused
// save rolls the release back with the rest, so a refused OK leaves the hold where it was.
int releaseFormerLot(const INTkDetRecord& stored, const INTkDetRecord& line) {
    const LineKind kind = lineKind(stored);
    if (stored.SerialID == 0 || kind == LineKind::Addition) return 0;
    if (lineKind(line) != LineKind::Addition && line.ItemID == stored.ItemID && line.SerialID == stored.SerialID)
        return 0;
    return releaseSerialLot(stored.ItemID.view(), stored.DetailID, stored.SerialID, holdLetter(kind));
}

}  // namespace

Decimal extendedQuantity(const INTkDetRecord& line, const INAsHdRecord* assembly) {
    Decimal quantity = line.Quantity;
    if (assembly && lineKind(line) == LineKind::Component) quantity = quantity * Decimal(assembly->Quantity);
    return quantity.rounded(4);
}

bool rereadRefusedLine(std::uint32_t detailId) {
    INTkDet.clear();
    INTD.DetailID = detailId;
    ReadStatus read;
    if (read.took(INTkDet.get(INTkDetRecord::KeyDetailID))) return true;
    // A failed read is told as such, naming the file and the driver's reason.
    if (!warnOfFailedRead(read)) ui::message(threadError().text + " Getting INTkDet");  // gone meanwhile
    return false;
}

int reverseCommitment(const INTkDetRecord& line) {
    return changeCommitment(line, -committedQuantity(line), MissingStockRow::Skip);
}

int saveCommittedLine(const INAsHdRecord* assembly, const std::function<int()>& relied,
                      const std::function<int(std::string&)>& alongside) {
    retryUnreleasedHolds(INTD.DetailID);
    const Decimal extended = extendedQuantity(INTD, assembly);
    const bool fits = !extended.overflow() && INTD.ExtQuantity.set(extended);
    const INTkDetRecord line = INTD;
    const bool newLine = line.DetailID == 0u || INTkDet.hasReservation();
    std::string operation = " Saving INTkDet";   // also when the write cannot begin
    // The line's checks only read: one of theirs that fails is told as the failed read it is.
    bool checking = false;
    const int code = inWriteTransaction(
        {&INTkDet, &INItem, &INTicket, &INAsHd, &INMasterAlias, &INLoc, &INBin, &INSerial, &INPurch}, [&] {
            if (!fits)
                return refuseWrite("Quantity Too Large", "The line's quantity times the assemblies built comes to " +
                                                             extended.toString() +
                                                             ", more than a line can hold; nothing "
                                                             "was saved.");
            operation = " Saving INTicket";
            if (int rc = relied ? relied() : 0) return rc;
            operation = " Saving INTkDet";
            checking = true;
            if (int rc = refuseUnlessTicketOpen(line)) return rc;
            if (int rc = refuseUnsoundLine(line)) return rc;
            checking = false;
            const bool stored = !newLine;
            if (stored) {
                INTkDetRecord asRead{};
                if (int rc = lineAsRead(line, asRead)) return rc;
                operation = " Saving INItem";
                if (int rc = reverseCommitment(asRead)) return rc;
                operation = " Saving INPurch";
                if (int rc = releaseFormerLot(asRead, line)) return rc;
            }
            INTD = line;
            if (alongside)
                if (int rc = alongside(operation)) return rc;
            const INTkDetRecord saving = INTD;
            operation = " Saving INItem";
            if (int rc = changeCommitment(saving, committedQuantity(saving), MissingStockRow::Create)) return rc;
            operation = " Saving INTkDet";
            INTD = saving;
            if (int rc = stored ? INTkDet.put() : INTkDet.add()) return rc;
            operation = " Saving INTicket";
            return saving.AssemblyID == 0u ? followTicketStatus(saving.TicketID) : 0;
        });
    if (code != 0) {
        INTD = line;
        if (!checking || writeRefused() || !warnOfFailedRead(ReadStatus::of(code))) showWriteFailure(operation);
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): a copy, as restoring changes it
        const ThreadError failure = threadError();
        restoreStoredHolds(line);
        setErrorText(failure.code, failure.text, failure.fileName);   // the callers still see why
    }
    return code;
}

}  // namespace krv
