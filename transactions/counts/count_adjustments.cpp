/*
 * Turns each counted row whose count differs from its listed quantity into a new ticket under
 * adjustmentBatchID with one line, all inside one write transaction. createCountAdjustments reads
 * the places that unposted adjustments already reach once. For each row it then checks that place,
 * the quantity on hand now and the item before writeAdjustment adds the ticket and the line that
 * primeLine fills. The rows themselves change only after the write as a whole succeeded: written
 * rows drop to 0, and rows whose stock moved take the new on-hand figure with their typed count.
 */
#include "transactions/counts/count_adjustments.h"

#include "frame/activity_log.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/in_item.h"
#include "records/line_capacity.h"
#include "records/short_write.h"
#include "records/stock_rows.h"
#include "records/ticket_lines.h"
#include "records/vocabularies.h"

namespace krv {

namespace {

// Ticket descriptions are cut to this many characters. The "Physical Count - " prefix takes 17 of
// them, leaving 33 for the item's description.
constexpr std::size_t descriptionLength = 50;

// Fills INTkDet's line for `row` against the item's GL account, and the sign of the adjustment
// picks its kind. An adjustment of -3 becomes a Remove of 3 from the row's place. An adjustment of
// 4 at unit cost 2.5 becomes an Add of 4 to that place with a NetSalesPrice of 10. Expects INM to
// hold the row's item already.
void primeLine(const CountRow& row, std::uint32_t ticketId) {
    INTkDet.clear();
    INTD.TicketID = ticketId;
    INTD.ItemID = row.itemId;
    INTD.Account = INM.GLAccount;
    INTD.ValueType = stored(DestinationType::GLAccount);
    if (row.adjustment.isNegative()) {
        INTD.Type = stored(AdjustmentType::Remove);
        INTD.LocationFrom = row.location;
        INTD.BinFrom = row.bin;
        INTD.Quantity = INTD.ExtQuantity = -row.adjustment;
        return;
    }
    INTD.Type = stored(AdjustmentType::Add);
    INTD.LocationTo = row.location;
    INTD.BinTo = row.bin;
    INTD.Quantity = INTD.ExtQuantity = row.adjustment;
    INTD.UnitCost = row.unitCost.toDouble();
    // Only additions carry a cost: the extended value is the unit cost times the quantity, kept to
    // 4 places.
    INTD.NetSalesPrice = (row.unitCost * row.adjustment).rounded(4);
}

// Puts the runtime's last error text first, then the operation and the row's place.
std::string failure(const std::string& operation, const CountRow& row) {
    return threadError().text + operation + " (" + row.itemId + " at " + row.location + " " + row.bin + ")";
}

// Writes the row's ticket and line; a problem the row has, or blank when both were written or
// when the item, or the ticket to take back, could not be read (kept in `read`).
std::string writeAdjustment(const CountRow& row, ReadStatus& read) {
    INMaster.clear();
    INM.ItemID = row.itemId;
    // took is false both when the item is missing and when its read failed, and failed() tells the
    // two apart. A failure gives a blank problem and is left in `read` for the caller to end the
    // write with.
    if (!read.took(INMaster.get(INMasterRecord::KeyItemID))) {
        if (read.failed()) return {};
        return "The item " + row.itemId + " no longer exists; its count was not turned into an adjustment.";
    }
    // Only removals of serial-tracked items are refused; an addition of one still goes through.
    if (INM.Serialized != 0 && row.adjustment.isNegative())
        return "The count of serial-tracked item " + row.itemId + " at " + row.location + " " + row.bin +
               " was not turned into an adjustment: enter each piece that left as an adjustment removal with its "
               "serial number.";
    INTicket.clear();
    INT.BatchID = adjustmentBatchID;
    INT.UserID = GLO.USERID;
    INT.Date = clock().today();
    INT.Description = ("Physical Count - " + INM.Description.clipped()).substr(0, descriptionLength);
    // Ticket id 0 for now, because the real id is only known once the ticket has been added.
    primeLine(row, 0);
    // Checked before anything is added, so a refused line leaves nothing to undo.
    if (refuseOverflowingLine(INTD) != 0)
        return "The count of " + row.itemId + " at " + row.location + " " + row.bin +
               " was not turned into an adjustment: " + threadError().text;
    if (INTicket.add() != 0) return failure(" Inserting INTicket", row);
    // Takes the id that INT holds after the add, which ties the line to its ticket.
    INTD.TicketID = INT.TicketID;
    if (INTkDet.add() != 0) {
        std::string problem = failure(" Inserting INTkDet", row);
        // The line failed, so the ticket just added is read back by its id and removed, leaving no
        // ticket without a line. If that read fails, the blank return lets the caller find the
        // failure in `read`.
        if (!read.took(INTicket.get(INTicketRecord::KeyTicketID))) return read.failed() ? std::string() : problem;
        if (INTicket.remove() != 0) return problem + "|" + failure(" Deleting INTicket", row);
        return problem;
    }
    logUserActivity("IN Adjustments", "Added adjustment: " + INT.Description.clipped());
    return {};
}

// What the row's place has on hand now (0 without a stock row); false when the read failed
// (kept in `read`).
bool onHandNow(const CountRow& row, Decimal& onHand, ReadStatus& read) {
    // A place with no stock row counts as 0 on hand, the same figure a default-place row is listed
    // with.
    const bool found = read.took(fetchStockRow({row.itemId, row.location, row.bin}));
    onHand = found ? Decimal(INI.QuantityOnHand) : Decimal(0);
    return !read.failed();
}

std::string movedMeanwhile(const CountRow& row, const Decimal& onHand) {
    const std::string place = row.itemId + " at " + row.location + " " + row.bin;
    // Gives both figures, for example "it is now 11, not 10", when 10 was listed.
    const std::string figures = "it is now " + onHand.toString() + ", not " + row.quantity.toString() + ".  ";
    return "The quantity on hand of " + place +
           " has been changed by another user since the count was listed: " + figures +
           "Its count was not turned into an adjustment; the row now shows the quantity on hand with your count, "
           "and OK adjusts to your count from there.";
}

}  // namespace

CountCreation createCountAdjustments(std::vector<CountRow>& rows, const std::function<void(std::size_t)>& progress) {
    CountCreation made;
    std::vector<std::size_t> done;
    std::vector<std::pair<std::size_t, Decimal>> moved;  // rows whose on hand another user changed
    // Everything the body fills is reset at its start, so what remains afterwards comes from the
    // body's last run only.
    made.code = inWriteTransaction({&INTicket, &INTkDet, &INMaster, &INItem, &UserLog}, [&] {
        made.problems.clear();
        made.read = {};
        done.clear();
        moved.clear();
        // Read inside the write, so places that other users adjusted after the rows were built are
        // caught here.
        std::set<CountPlace> pending = unpostedAdjustmentPlaces(made.read);
        if (made.read.failed()) return made.read.raiseFailure();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const CountRow& row = rows[i];
            // Rows with no difference are skipped but still counted for progress.
            if (!row.adjustment.isZero()) {
                Decimal onHand;
                if (!onHandNow(row, onHand, made.read)) return made.read.raiseFailure();
                std::string problem;
                // The checks run in order: an unposted adjustment at the place comes first, then a
                // changed on-hand figure, and only then is anything written.
                if (pending.contains(placeOf(row))) {
                    problem = "The item " + row.itemId + " at " + row.location + " " + row.bin +
                              " already has an unposted adjustment; its count was not turned into another.";
                } else if (onHand != row.quantity) {
                    problem = movedMeanwhile(row, onHand);
                    moved.emplace_back(i, onHand);
                } else {
                    problem = writeAdjustment(row, made.read);
                    if (made.read.failed()) return made.read.raiseFailure();
                }
                if (problem.empty()) {
                    done.push_back(i);
                    // Adding the place means a second row for the same place further down is
                    // refused, just like another user's adjustment.
                    pending.insert(placeOf(row));
                } else {
                    made.problems.push_back(problem);
                }
            }
            if (progress) progress(i + 1);
        }
        return 0;
    });
    // A failed read ends the function with the rows untouched, and the caller reports it from
    // `read`.
    if (made.read.failed()) return made;
    if (made.code != 0) {
        // Any other failure of the write replaces the per-row problems with this one message, and
        // the rows stay as counted.
        made.problems = {threadError().text + " Creating adjustments"};
        return made;
    }
    // Rows change only after the write succeeded. Written rows drop their count and adjustment to
    // 0 and keep their listed quantity.
    for (std::size_t i : done) {
        rows[i].adjustment = 0;
        rows[i].newQuantity = 0;
    }
    // A moved row takes today's on-hand figure and recounts from its typed quantity. Listed 10,
    // now 11 and counted 12 gives an adjustment of 1, and markRow then sets its "*" again.
    for (const auto& [i, onHand] : moved) {
        rows[i].quantity = onHand;
        enterCount(rows[i], rows[i].newQuantity);
        markRow(rows[i]);
    }
    made.created = static_cast<int>(done.size());
    return made;
}

}  // namespace krv
