#include "suite/ticket_posting.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_as_hd.h"
#include "records/in_asmbly.h"
#include "records/in_master.h"
#include "records/in_purch.h"
#include "records/in_serial.h"
#include "records/in_ticket.h"
#include "records/in_tk_det.h"
#include "records/lot_consumption.h"
#include "records/short_write.h"
#include "records/stock_rows.h"
#include "records/stored_numbers.h"
#include "records/ticket_lines.h"
#include "records/write_refusal.h"
#include "suite/filled_part.h"

namespace krv::suite {

namespace {

constexpr const char* savingINItem = " Saving INItem";
constexpr const char* savingINPurch = " Saving INPurch";
constexpr const char* savingINTkDet = " Saving INTkDet";

// What every line of one ticket's posting shares.
struct PostingRun {
    std::optional<CostingMethod> costingMethod;
    long date = 0;
    PostingNotes& notes;
    ReadStatus& reads;  // the posting's own reads: the first that fails stops the ticket's posting
};

// Where a pass over rows ends: at their end, or at the read that failed.
PostingStep passEnd(const PostingRun& run) { return run.reads.failed() ? failedRead(run.reads) : PostingStep{}; }

Decimal valueOf(const Decimal& quantity, double unitCost) {
    return (quantity * Decimal::fromDouble(unitCost)).rounded(4);
}

// The value of what the line in INTD took, at the unit cost it was given.
int storeLineValue(const Decimal& quantity) {
    return storeOrRefuse(INTD.NetSalesPrice, valueOf(quantity, INTD.UnitCost), amountTooLarge,
                         "value of the line of item " + INTD.ItemID.clipped());
}

// Whether stock arriving is bought in (an addition, a built assembly), so that the item's
// costs follow it, or moved from elsewhere, which leaves them as they are.
enum class Arrival { BoughtIn, Moved };

// A new lot at `place` of `quantity`, of which `used` is already used: stock that came in, or
// (a lot of nothing used beyond it) stock that left beyond the lots that lay there, so that
// the lots at a place always add up to its stock.
PostingStep addLot(const StockPlace& place, const Decimal& quantity, const Decimal& used, double unitCost,
                   std::int32_t serialId, long date) {
    INPurch.clear();
    INPU.ItemID = place.itemId;
    INPU.Date = date;
    const std::string lot = "purchase lot of item " + clip(place.itemId);
    if (int code = storeOrRefuse(INPU.Quantity, quantity, quantityTooLarge, "quantity of the " + lot))
        return {code, savingINPurch};
    if (int code = storeOrRefuse(INPU.QuantityUsed, used, quantityTooLarge, "quantity used of the " + lot))
        return {code, savingINPurch};
    INPU.UnitCost = unitCost;
    if (int code = storeOrRefuse(INPU.Amount, valueOf(quantity, unitCost), amountTooLarge, "amount of the " + lot))
        return {code, savingINPurch};
    INPU.SerialID = serialId;
    INPU.LocationID = place.locationId;
    INPU.BinID = place.binId;
    INPU.QuantityRemaining = lotRemaining(INPU);
    if (int code = INPurch.add()) return {code, " Inserting INPurch"};
    return {};
}

// On hand up at `place`, with a new lot of what came in.
PostingStep addStock(const StockPlace& place, const Decimal& quantity, double unitCost, std::int32_t serialId,
                     long date, Arrival arrival) {
    const std::optional<double> cost = arrival == Arrival::BoughtIn ? std::optional<double>(unitCost) : std::nullopt;
    if (int code = changeStock(place, quantity, 0, MissingStockRow::Create, cost)) return {code, savingINItem};
    return addLot(place, quantity, Decimal(0), unitCost, serialId, date);
}

// Takes `taken` from the lot in INPU and frees any hold on it; a negative `taken` gives stock
// back to the lot, whose used quantity may then fall below 0.
int useLot(const Decimal& taken) {
    if (int code = storeOrRefuse(INPU.QuantityUsed, Decimal(INPU.QuantityUsed) + taken, quantityTooLarge,
                                 "quantity used of a purchase lot of item " + INPU.ItemID.clipped()))
        return code;
    INPU.QuantityRemaining = lotRemaining(INPU);
    INPU.QuantityTaken = 0;
    INPU.TagStatus.clear();
    INPU.TagDetailID = 0;
    return INPurch.put();
}

// The item's own cost per unit, for stock its lots do not cover: the cost the costing method
// names, else the first of last, average and standard cost that is not 0 (0 for an item not on
// file). None when the item could not be read (kept in the run's reads): no cost is guessed.
std::optional<double> itemCost(std::string_view itemId, const PostingRun& run) {
    INMasterAlias.clear();
    INM1.ItemID = itemId;
    const bool found = run.reads.took(INMasterAlias.get(INMasterRecord::KeyItemID));
    clearError();
    if (run.reads.failed()) return std::nullopt;
    if (!found) return 0.0;
    const double last = Decimal(INM1.LastCost).toDouble();
    const double average = INM1.AverageCost;
    const double standard = INM1.StandardCost;
    double named = 0;
    if (run.costingMethod == CostingMethod::Standard) named = standard;
    if (run.costingMethod == CostingMethod::Average) named = average;
    if (run.costingMethod == CostingMethod::Last) named = last;
    for (double cost : {named, last, average, standard})
        if (cost != 0) return cost;
    return 0.0;
}

// Stock that comes back to `place` (a line of negative quantity): the lot a removal there would
// take next gets `returned` back at its own cost; without an open lot there, a lot of its own
// at the item's cost. The value is negative: what came back is worth that much less taken.
LotConsumption giveBackAt(const StockPlace& place, const Decimal& returned, const PostingRun& run) {
    LotConsumption back;
    bool given = false;
    const int read = forEachOpenLot(place.itemId, consumptionOrder(run.costingMethod), [&] {
        if (heldForALine(INPU) || !(INPU.LocationID == place.locationId && INPU.BinID == place.binId)) return true;
        given = true;
        back.value = -(INPU.UnitCost * returned.toDouble());
        back.code = useLot(-returned);
        return false;
    });
    if (back.code == 0) back.code = read;
    if (back.code == 0 && !given) {
        const std::optional<double> cost = itemCost(place.itemId, run);
        if (!cost) {
            back.code = run.reads.failure().code;
            return back;
        }
        back.value = -(*cost * returned.toDouble());
        back.code = addLot(place, returned, Decimal(0), *cost, 0, run.date).code;
    }
    back.covered = -returned;
    return back;
}

// Takes `quantity` of `itemId` from the lots at `place` in the costing method's order; what
// they do not cover is valued at the item's own cost and left as a lot used beyond nothing.
// A negative quantity comes back to the place (giveBackAt).
LotConsumption consumeAt(const StockPlace& place, const Decimal& quantity, const PostingRun& run) {
    if (quantity < Decimal(0)) return giveBackAt(place, -quantity, run);
    LotConsumption consumed =
        consumeLots(place.itemId, quantity, run.costingMethod, useLot, LotPlace{place.locationId, place.binId});
    if (consumed.code || !(consumed.covered < quantity)) return consumed;
    const Decimal shortfall = quantity - consumed.covered;
    const std::optional<double> cost = itemCost(place.itemId, run);
    if (!cost) {
        consumed.code = run.reads.failure().code;
        return consumed;
    }
    consumed.value += shortfall.toDouble() * *cost;
    consumed.covered = quantity;
    consumed.code = addLot(place, Decimal(0), shortfall, *cost, 0, run.date).code;
    return consumed;
}

// Consumes the lots a removal takes: a serial line its own lot, every other line (and a
// line of an item no longer serial-tracked whose lot is gone) those at its source.
LotConsumption consumeFor(const INTkDetRecord& line, const Decimal& quantity, const PostingRun& run) {
    LotConsumption consumed;
    if (line.SerialID != 0 && findSerialLot(line.ItemID.view(), line.SerialID, line.DetailID, consumed.code)) {
        consumed.value = INPU.UnitCost * quantity.toDouble();
        consumed.covered = quantity;
        consumed.code = useLot(quantity);
        return consumed;
    }
    if (consumed.code) return consumed;
    return consumeAt({line.ItemID.view(), line.LocationFrom.view(), line.BinFrom.view()}, quantity, run);
}

// The number of serial id `serialId` as the user knows it; its id when its row is gone. A
// failed read is kept in `reads`.
std::string serialNumberOf(std::int32_t serialId, ReadStatus& reads) {
    INSerial.clear();
    INS.SerialID = serialId;
    const bool found = reads.took(openFiles({&INSerial})) && reads.took(INSerial.get(INSerialRecord::KeySerialID));
    clearError();
    return found ? INS.SerialNo.clipped() : "id " + std::to_string(serialId);
}

// A line of a serial-tracked item takes the piece its serial number names, from the lot
// of that number it holds or that no line holds: a line without a serial number, or whose
// piece has left stock or is held by another line, is refused, so that its ticket waits
// (named to the user) and no other piece, nor stock below zero, is taken in its place.
int refuseUnknownSerial(bool serialized, ReadStatus& reads) {
    if (!serialized) return 0;
    const std::string item = INTD.ItemID.clipped();
    if (INTD.SerialID == 0)
        return refuseWrite("Missing Serial Number", "The line of serial-tracked item " + item +
                                                        " has no serial number; choose the piece that left stock.");
    int code = 0;
    if (findSerialLot(INTD.ItemID.view(), INTD.SerialID, INTD.DetailID, code) || code) return code;
    const std::string number = serialNumberOf(INTD.SerialID, reads);
    if (reads.failed()) return reads.failure().code;
    return refuseWrite("Serial Number Used",
                       "Serial number " + number + " of item " + item + " has left stock or is held by another line.");
}

// On hand down at `place`, remembered for the notes.
int takeOnHand(const StockPlace& place, const Decimal& quantity, const PostingRun& run) {
    run.notes.takenFrom.emplace(clip(place.itemId), clip(place.locationId), clip(place.binId));
    return changeStock(place, -quantity, 0, MissingStockRow::Create);
}

// On hand down at the line's source, its commitment released, its lots consumed; the line
// gets the value of what it consumed. `value` receives that value.
PostingStep takeStock(const PostingRun& run, double& value) {
    const StockPlace source{INTD.ItemID, INTD.LocationFrom, INTD.BinFrom};
    const Decimal quantity = movedQuantity(INTD);
    if (Decimal committed = committedQuantity(INTD); !committed.isZero())
        if (int code = changeStock(source, 0, -committed, MissingStockRow::Skip)) return {code, savingINItem};
    if (int code = takeOnHand(source, quantity, run)) return {code, savingINItem};
    const LotConsumption consumed = consumeFor(INTD, quantity, run);
    if (consumed.code) return {consumed.code, savingINPurch};
    value = consumed.value;
    INTD.UnitCost = consumed.unitCost(quantity);
    if (int code = storeLineValue(quantity)) return {code, savingINTkDet};
    return {};
}

// Bundles are exploded to this many levels, as their trees are.
constexpr int bundleLevels = 5;

struct BundleMember {
    FixedString<15> itemId;
    Decimal quantity;        // per bundle picked
    bool bundle = false;
    FixedString<10> location, bin;   // the member's own place
};

// The members of bundle `bundleId` with what the item file says of each (nothing of a member
// not on file); a failed read is kept in `reads`, and the members are not all there then.
void bundleMembers(const FixedString<15>& bundleId, std::vector<BundleMember>& members, ReadStatus& reads) {
    INAsmbly.clear();
    INA.ItemID = bundleId;
    if (reads.took(INAsmbly.set(INAsmblyRecord::KeyItemID)))
        while (reads.took(INAsmbly.next()) && INA.ItemID == bundleId)
            members.push_back({INA.MemberItemID, Decimal::fromDouble(INA.Quantity, 4), false, {}, {}});
    for (BundleMember& member : members) {
        if (reads.failed()) return;
        INMasterAlias.clear();
        INM1.ItemID = member.itemId;
        if (!reads.took(INMasterAlias.get(INMasterRecord::KeyItemID))) continue;
        member.bundle = holds(INM1.AssemblyType, AssemblyType::Bundle);
        member.location = INM1.Location;
        member.bin = INM1.Bin;
    }
    clearError();
}

// What the item file says of an item that posting needs before it moves the item's stock.
struct ItemTraits {
    bool bundle = false;
    bool serialized = false;
};

// Nothing for an item not on file; a failed read is kept in `reads`.
ItemTraits itemTraits(const FixedString<15>& itemId, ReadStatus& reads) {
    INMasterAlias.clear();
    INM1.ItemID = itemId;
    ItemTraits traits;
    if (reads.took(INMasterAlias.get(INMasterRecord::KeyItemID)))
        traits = {holds(INM1.AssemblyType, AssemblyType::Bundle), INM1.Serialized != 0};
    clearError();
    return traits;
}

// A bundle is picked as its members: each member's share of `quantity` bundles leaves the
// member's own place (the line's source when it has none), consuming its lots, and a line
// sent to a location brings it there; a member that is a bundle is taken apart in turn.
// `value` receives what the members consumed.
PostingStep takeBundle(const INTkDetRecord& line, const FixedString<15>& bundleId, const Decimal& quantity,
                       const PostingRun& run, int level, double& value) {
    std::vector<BundleMember> members;
    bundleMembers(bundleId, members, run.reads);
    if (run.reads.failed()) return failedRead(run.reads);
    for (const BundleMember& member : members) {
        const Decimal taken = (quantity * member.quantity).rounded(4);
        if (member.bundle && level < bundleLevels) {
            if (PostingStep step = takeBundle(line, member.itemId, taken, run, level + 1, value); step.code)
                return step;
            continue;
        }
        const bool ownPlace = !member.location.blank();
        const StockPlace source{member.itemId, ownPlace ? member.location : line.LocationFrom,
                                ownPlace ? member.bin : line.BinFrom};
        if (int code = takeOnHand(source, taken, run)) return {code, savingINItem};
        const LotConsumption consumed = consumeAt(source, taken, run);
        if (consumed.code) return {consumed.code, savingINPurch};
        value += consumed.value;
        if (holds(line.Type, DestinationType::Location))
            if (PostingStep step = addStock({member.itemId, line.LocationTo, line.BinTo}, taken,
                                            consumed.unitCost(taken), 0, run.date, Arrival::Moved);
                step.code)
                return step;
    }
    return {};
}

// A pick line of a bundle: its commitment released and its members picked; the line gets
// the value of what they consumed.
PostingStep pickBundle(const PostingRun& run) {
    const Decimal quantity = movedQuantity(INTD);
    if (Decimal committed = committedQuantity(INTD); !committed.isZero())
        if (int code = changeStock({INTD.ItemID, INTD.LocationFrom, INTD.BinFrom}, 0, -committed,
                                   MissingStockRow::Skip))
            return {code, savingINItem};
    const INTkDetRecord line = INTD;
    double value = 0;
    if (PostingStep step = takeBundle(line, line.ItemID, quantity, run, 1, value); step.code) return step;
    INTD = line;
    INTD.UnitCost = quantity.isZero() ? 0.0 : value / quantity.toDouble();
    if (int code = storeLineValue(quantity)) return {code, savingINTkDet};
    return {};
}

// Posts the line in INTD (read last from INTkDet); a component line adds its value to
// `assemblyValue`.
PostingStep postLine(const PostingRun& run, double& assemblyValue) {
    const LineKind kind = lineKind(INTD);
    PostingStep step;
    if (kind == LineKind::Addition) {
        step = addStock({INTD.ItemID, INTD.LocationTo, INTD.BinTo}, INTD.Quantity, INTD.UnitCost, INTD.SerialID,
                        run.date, Arrival::BoughtIn);
    } else if (movedQuantity(INTD).isZero()) {
        INTD.UnitCost = 0;  // a component line of no quantity moves nothing
        INTD.NetSalesPrice = 0;
    } else if (const ItemTraits item = itemTraits(INTD.ItemID, run.reads); run.reads.failed()) {
        step = failedRead(run.reads);
    } else if (kind == LineKind::Pick && item.bundle) {
        step = pickBundle(run);
    } else if (int code = refuseUnknownSerial(item.serialized, run.reads)) {
        step = run.reads.failed() ? failedRead(run.reads) : PostingStep{code, savingINTkDet};
    } else {
        double value = 0;
        step = takeStock(run, value);
        if (kind == LineKind::Component) assemblyValue += value;
        if (step.code == 0 && kind == LineKind::Pick && holds(INTD.Type, DestinationType::Location))
            step = addStock({INTD.ItemID, INTD.LocationTo, INTD.BinTo}, INTD.Quantity, INTD.UnitCost, INTD.SerialID,
                            run.date, Arrival::Moved);
    }
    if (step.code) return step;
    if (INTD.Source.blank()) INTD.Source = lineCommits(kind) ? "TIK" : "INV";
    if (int code = INTkDet.put()) return {code, savingINTkDet};
    return {};
}

// What the lines of a ticket or an assembly came to: how many were posted and, for component
// lines, what they consumed.
struct PostedLines {
    int count = 0;
    double value = 0;
};

// Posts the lines whose `field` holds `id` (read by `key`, which that field leads), counting
// them in `posted`; component lines add their value to it.
PostingStep postLinesWhere(ULong INTkDetRecord::*field, const KeyRef& key, std::uint32_t id, const PostingRun& run,
                           PostedLines& posted) {
    INTkDet.clear();
    INTD.*field = id;
    if (!run.reads.took(INTkDet.set(key))) return passEnd(run);
    while (run.reads.took(INTkDet.next()) && (INTD.*field).get() == id) {
        if (PostingStep step = postLine(run, posted.value); step.code) return step;
        ++posted.count;
    }
    return passEnd(run);
}

// Builds each assembly of `ticketId` from its components: they leave their sources, the
// assembled items arrive at the assembly's place valued at what the components cost.
// `assemblies` counts them.
PostingStep postAssemblies(std::uint32_t ticketId, const PostingRun& run, int& assemblies) {
    INAsHd.clear();
    INAH.TicketID = ticketId;
    if (!run.reads.took(INAsHd.set(INAsHdRecord::KeyTicketID))) return passEnd(run);
    while (run.reads.took(INAsHd.next()) && INAH.TicketID == ticketId) {
        ++assemblies;
        PostedLines components;
        PostingStep step =
            postLinesWhere(&INTkDetRecord::AssemblyID, INTkDetRecord::KeyAssemblyID, INAH.RecordID, run, components);
        if (step.code) return step;
        const double value = components.value;
        const Decimal built = INAH.Quantity;
        const double unitCost = built.isZero() ? 0.0 : value / built.toDouble();
        step = addStock({INAH.ItemID, INAH.Location, INAH.Bin}, built, unitCost, INAH.SerialID, run.date,
                        Arrival::BoughtIn);
        if (step.code) return step;
    }
    return passEnd(run);
}

// What the notes say of a ticket posted in part or not at all.
std::string waitingNote(const FilledPart& part) {
    const bool assemblies = holds(INT.Type, TicketType::Assembly);
    if (part.share == FilledShare::Nothing)
        return ticketName() + " is not posted: none of its " + (assemblies ? "assemblies" : "lines") +
               " is tagged as filled.";
    const std::string units =
        assemblies ? (part.setAside == 1 ? " assembly" : " assemblies") : (part.setAside == 1 ? " line" : " lines");
    return ticketName() + " is posted in part: " + std::to_string(part.setAside) + units +
           " not tagged as filled stay in batch " + std::to_string(INT.BatchID.get()) + " to be posted when filled.";
}

}  // namespace

PostingStep failedRead(const ReadStatus& read) { return {read.raiseFailure(), {}, true}; }

std::string ticketName() {
    const std::string number =
        INT.TicketNumber.blank() ? std::to_string(INT.TicketID.get()) : INT.TicketNumber.clipped();
    if (holds(INT.Type, TicketType::Assembly)) return "Assembly ticket " + number;
    if (holds(INT.Type, TicketType::Pick)) return "Pick ticket " + number;
    return "Adjustment ticket " + number;
}

PostingStep postTicket(std::optional<CostingMethod> costingMethod, PostingNotes& notes, bool& posted) {
    posted = false;
    const FilledPart part = setAsideUnfilled();
    if (part.code) return {part.code, part.operation};
    if (part.share != FilledShare::Whole) notes.waiting.push_back(waitingNote(part));
    if (part.share == FilledShare::Nothing) return {};
    const std::uint32_t ticketId = INT.TicketID;
    ReadStatus reads;
    const PostingRun run{costingMethod, INT.Date != 0 ? static_cast<long>(INT.Date) : clock().today(), notes, reads};
    PostedLines lines;
    int assemblies = 0;
    PostingStep step = postLinesWhere(&INTkDetRecord::TicketID, INTkDetRecord::KeyTicketID, ticketId, run, lines);
    if (step.code == 0) step = postAssemblies(ticketId, run, assemblies);
    if (reads.failed()) return failedRead(reads);  // also where a lot's step carried its code up
    if (step.code) return step;
    if (lines.count == 0 && assemblies == 0) return {};   // a header whose lines are still being entered
    INT.Posted = 1;
    if (int code = INTicket.put()) return {code, " Saving INTicket"};
    posted = true;
    return {};
}

}  // namespace krv::suite
