#include "transactions/tickets/assembly_components.h"

#include <string>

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

// The bill of `itemId`, read before any line is written.
std::vector<INAsmblyRecord> billOf(std::string_view itemId) {
    std::vector<INAsmblyRecord> bill;
    if (openFiles({&INAsmbly}) != 0) return bill;
    INAsmbly.clear();
    INA.ItemID = itemId;
    if (INAsmbly.set(INAsmblyRecord::KeyItemID) == 0)
        while (INAsmbly.next() == 0 && INA.ItemID == itemId) bill.push_back(INA);
    clearError();
    return bill;
}

// Reads the member into the alias buffer (cleared when it is not on file).
bool readMember(const INAsmblyRecord& row) {
    INMasterAlias.clear();
    INM1.ItemID = row.MemberItemID;
    const bool found = openFiles({&INMasterAlias}) == 0 && INMasterAlias.get(INMasterRecord::KeyItemID) == 0;
    if (!found) INMasterAlias.clear();
    clearError();
    return found;
}

// A new line of `row`'s member at its default source, saved with its commitment; `per`
// gives the extension (its quantity times the line's).
int addLine(const INAsmblyRecord& row, const Decimal& quantity, const INAsHdRecord& per) {
    INTkDet.clear();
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

std::vector<std::uint32_t> componentLineIds(std::uint32_t assemblyId) {
    std::vector<std::uint32_t> ids;
    if (openFiles({&INTkDet}) != 0) return ids;
    INTkDet.clear();
    INTD.AssemblyID = assemblyId;
    if (INTkDet.set(INTkDetRecord::KeyAssemblyID) == 0)
        while (INTkDet.next() == 0 && INTD.AssemblyID == assemblyId) ids.push_back(INTD.DetailID);
    clearError();
    return ids;
}

bool hasComponents(std::uint32_t assemblyId) { return !componentLineIds(assemblyId).empty(); }

int generateComponents(const INAsHdRecord& assembly) {
    const std::vector<INAsmblyRecord> bill = billOf(assembly.ItemID.view());
    INAsHdRecord onePiece = assembly;   // a serial-tracked line stands for one piece
    onePiece.Quantity = Decimal(1);
    const int code = inWriteTransaction({&INTkDet, &INItem}, [&] {
        for (const INAsmblyRecord& row : bill) {
            const Decimal perAssembly = Decimal::fromDouble(row.Quantity.get()).rounded(4);
            if (readMember(row) && INM1.Serialized != 0) {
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
    return code;
}

int rescaleComponents(const INAsHdRecord& assembly) {
    const std::vector<std::uint32_t> ids = componentLineIds(assembly.RecordID);
    return inWriteTransaction({&INTkDet, &INItem}, [&] {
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

int removeComponents(std::uint32_t assemblyId) {
    const std::vector<std::uint32_t> ids = componentLineIds(assemblyId);
    return inWriteTransaction({&INTkDet, &INPurch, &INItem}, [&] {
        for (std::uint32_t id : ids)
            if (int rc = removeTicketLine(id)) return rc;
        return 0;
    });
}

int removeAssembly(std::uint32_t assemblyId) {
    bool headerStep = false;
    std::string operation = " Deleting INAsHd";
    const int code = inWriteTransaction({&INAsHd, &INTkDet, &INPurch, &INItem, &INTicket}, [&] {
        if (int rc = removeComponents(assemblyId)) return rc;
        headerStep = true;
        INAsHd.clear();
        INAH.RecordID = assemblyId;
        if (std::optional<int> done = unlessRowRead(INAsHd.get(INAsHdRecord::KeyRecordID))) return *done;
        const std::uint32_t ticketId = INAH.TicketID;
        if (int rc = INAsHd.remove()) return rc;
        operation = " Saving INTicket";
        return followTicketStatus(ticketId);
    });
    if (code != 0 && headerStep) ui::message(threadError().text + operation);
    return code;
}

}  // namespace krv
