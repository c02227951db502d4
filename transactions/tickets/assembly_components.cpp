/*
 * Builds, rescales and removes the component lines of an assembly header. Each change first reads
 * what it needs (the bill, or the line ids) into a ReadStatus and stops on a failed read, then
 * writes inside inWriteTransaction so that all its lines go or stay together. Lines are saved
 * through saveCommittedLine with the header that extends them, and removed through
 * removeTicketLine.
 */
#include "transactions/tickets/assembly_components.h"

#include <string>

#include "frame/failed_read_warning.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/in_asmbly.h"
#include "records/in_item.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/short_write.h"
#include "transactions/lines/line_commitment.h"
#include "transactions/lines/remove_ticket_line.h"
#include "transactions/lines/ticket_status.h"

namespace krv {

namespace {

// The bill of `itemId`, read before any line is written; a read that fails is kept in `read`.
std::vector<INAsmblyRecord> billOf(std::string_view itemId, ReadStatus& read) {
    std::vector<INAsmblyRecord> bill;
    if (!read.took(openFiles({&INAsmbly}))) return bill;
    INAsmbly.clear();
    INA.ItemID = itemId;
    // Each bill row is copied out of INA, whose buffer the scan reuses.
    if (read.took(INAsmbly.set(INAsmblyRecord::KeyItemID)))
        while (read.took(INAsmbly.next()) && INA.ItemID == itemId) bill.push_back(INA);
    clearError();
    return bill;
}

// Reads the member into the alias buffer (cleared when it is not on file); a read that fails
// is kept in `read`.
bool readMember(const INAsmblyRecord& row, ReadStatus& read) {
    INMasterAlias.clear();
    INM1.ItemID = row.MemberItemID;
    const bool found =
        read.took(openFiles({&INMasterAlias})) && read.took(INMasterAlias.get(INMasterRecord::KeyItemID));
    // A member not found leaves INM1 blank, so addLine gives its line an empty default source
    // rather than the last member's.
    if (!found) INMasterAlias.clear();
    clearError();
    return found;
}

// A new line of `row`'s member at its default source, saved with its commitment; `per`
// gives the extension (its quantity times the line's).
int addLine(const INAsmblyRecord& row, const Decimal& quantity, const INAsHdRecord& per) {
    INTkDet.clear();
    // The DetailID is reserved before the fields are set; a reservation left behind by a failed
    // save is cancelled by generateComponents.
    if (int code = INTkDet.reserve()) {
        ui::message(threadError().text + " AutoIncremening INTkDet");
        return code;
    }
    INTD.AssemblyID = per.RecordID;
    INTD.Source = "TIK";
    INTD.ItemID = row.MemberItemID;
    INTD.LocationFrom = INM1.Location;
    INTD.BinFrom = INM1.Bin;
    INTD.Quantity = quantity;
    return saveCommittedLine(&per);
}

}  // namespace

std::vector<std::uint32_t> componentLineIds(std::uint32_t assemblyId, ReadStatus& read) {
    std::vector<std::uint32_t> ids;
    if (!read.took(openFiles({&INTkDet}))) return ids;
    INTkDet.clear();
    INTD.AssemblyID = assemblyId;
    if (read.took(INTkDet.set(INTkDetRecord::KeyAssemblyID)))
        while (read.took(INTkDet.next()) && INTD.AssemblyID == assemblyId) ids.push_back(INTD.DetailID);
    clearError();
    return ids;
}

int generateComponents(const INAsHdRecord& assembly) {
    ReadStatus read;
    const std::vector<INAsmblyRecord> bill = billOf(assembly.ItemID.view(), read);
    if (warnOfFailedRead(read)) return read.failure().code;  // a part of the bill makes no assembly
    INAsHdRecord onePiece = assembly;   // a serial-tracked line stands for one piece
    // A Quantity of 1 makes each one-piece line extend to exactly 1.
    onePiece.Quantity = Decimal(1);
    const int code = inWriteTransaction({&INTkDet, &INItem}, [&] {
        for (const INAsmblyRecord& row : bill) {
            // The bill's quantity is a double, rounded to four places: 0.33333 is used as 0.3333.
            const Decimal perAssembly = Decimal::fromDouble(row.Quantity.get()).rounded(4);
            const bool found = readMember(row, read);
            if (read.failed()) return read.raiseFailure();  // the lines written so far go back
            // A found, serial-tracked member becomes whole pieces; any other member, or one not on
            // file, becomes one line of its per-assembly quantity extended by the number built:
            // 2.5 × 3 = 7.5.
            if (found && INM1.Serialized != 0) {
                // With 2 per assembly and 3 built, pieces is 6: six lines of 1, each extended by
                // onePiece.
                const long long pieces = (perAssembly * Decimal(assembly.Quantity)).toInteger();
                for (long long piece = 0; piece < pieces; ++piece)
                    if (int rc = addLine(row, Decimal(1), onePiece)) return rc;
            } else if (int rc = addLine(row, perAssembly, assembly)) {
                return rc;
            }
        }
        return 0;
    });
    if (INTkDet.hasReservation()) (void)INTkDet.cancelReserve();   // a line that was not written
    (void)warnOfFailedRead(read);
    return code;
}

int rescaleComponents(const INAsHdRecord& assembly) {
    ReadStatus read;
    const std::vector<std::uint32_t> ids = componentLineIds(assembly.RecordID, read);
    if (warnOfFailedRead(read)) return read.failure().code;
    return inWriteTransaction({&INTkDet, &INItem}, [&] {
        // Each line is reread by id and saved again with `assembly`, so its extension and
        // commitment follow the new quantity; a line gone since the ids were read fails the whole
        // rescale.
        for (std::uint32_t id : ids) {
            INTkDet.clear();
            INTD.DetailID = id;
            if (int rc = INTkDet.get(INTkDetRecord::KeyDetailID)) {
                ui::message(threadError().text + " Saving INTkDet");
                return rc;
            }
            if (int rc = saveCommittedLine(&assembly)) return rc;
        }
        return 0;
    });
}

int removeComponents(std::uint32_t assemblyId, ReadStatus& read) {
    const std::vector<std::uint32_t> ids = componentLineIds(assemblyId, read);
    // A failed read returns its code before any line is touched.
    if (read.failed()) return read.raiseFailure();
    return inWriteTransaction({&INTkDet, &INPurch, &INItem}, [&] {
        for (std::uint32_t id : ids)
            if (int rc = removeTicketLine(id)) return rc;
        return 0;
    });
}

int removeAssembly(std::uint32_t assemblyId, ReadStatus& read) {
    // headerStep separates failures in the header's steps, shown here, from failures in the lines,
    // which removeTicketLine shows itself.
    bool headerStep = false;
    std::string operation = " Deleting INAsHd";
    const int code = inWriteTransaction({&INAsHd, &INTkDet, &INPurch, &INItem, &INTicket}, [&] {
        read = {};
        if (int rc = removeComponents(assemblyId, read)) return rc;
        headerStep = true;
        INAsHd.clear();
        INAH.RecordID = assemblyId;
        // A header that is already gone ends the write as nothing to do.
        if (std::optional<int> done = unlessRowRead(INAsHd.get(INAsHdRecord::KeyRecordID))) return *done;
        // TicketID is copied while INAH still holds the row being removed.
        const std::uint32_t ticketId = INAH.TicketID;
        if (int rc = INAsHd.remove()) return rc;
        operation = " Saving INTicket";
        return followTicketStatus(ticketId);
    });
    // A failed read is left to the caller through `read`.
    if (code != 0 && headerStep && !read.failed()) ui::message(threadError().text + operation);
    return code;
}

}  // namespace krv
