/*
 * Gathers inventory history for each item for the history listing. HistoryLimits::ofFormat reads
 * the ranges and flags from the format record in POL. HistoryPass::run first collects
 * purchase-order receipts into receipts_, keyed by item. It then walks ticket lines in item order
 * through a view joined to their tickets and turns each line into rows by source: inventory
 * ticket, A/P or A/R. Rows dated before the limits are folded into opening totals. Each item is
 * handed to the caller's listed callback when its lines end, after the receipts of any items that
 * sort before it. Lines whose extended quantity needs repair are kept in repairs_ and written only
 * when repairExtendedQuantities is called after the pass.
 */
#include "reports/history/history_lines.h"

#include <algorithm>

#include "frame/figure_tests.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/view.h"
#include "records/records.h"

namespace krv {
namespace {

// The width in characters at which cut truncates a row's description.
constexpr std::size_t descriptionWidth = 80;

// The view fills only these fields, so every INTD and INT field that the take methods read must
// appear in this list.
constexpr const char* lineFields =
    "INTD:ItemID,INTD:DetailID,INTD:TicketID,INTD:Source,INTD:SourceID,INTD:SourceInvoice,INTD:Type,"
    "INTD:LocationFrom,INTD:BinFrom,INTD:LocationTo,INTD:BinTo,INTD:JobID,INTD:CostCode,INTD:EquipmentID,"
    "INTD:CostCategory,INTD:Quantity,INTD:ExtQuantity,INTD:UnitCost,INTD:NetSalesPrice,INTD:SerialID,"
    "INT:Posted,INT:Date,INT:Description,INT:FiscalPeriod";

// Truncates only the description: a 95-character description keeps its first 80 characters.
HistoryRow cut(HistoryRow row) {
    if (row.description.size() > descriptionWidth) row.description.resize(descriptionWidth);
    return row;
}

// The extended quantity a line should carry: its quantity when it was never filled, and out
// of stock (negative) when the quantity is.
Decimal repairedExtQuantity(const INTkDetRecord& line) {
    // Three cases: extended 0 and quantity -5 gives -5; extended 5 and quantity -5 is flipped to
    // -5; extended 0 and quantity 5 gives 5.
    Decimal extended = line.ExtQuantity.get();
    const Decimal quantity = line.Quantity.get();
    if (isZeroFigure(extended)) extended = quantity;
    if (extended.sign() > 0 && quantity.sign() < 0) extended = -extended;
    return extended;
}

Decimal valued(const Decimal& quantity, double unitCost) {
    // The product is taken in double and rounded to two places, so 3 × 2.5 gives 7.50.
    return Decimal::fromDouble(quantity.toDouble() * unitCost, 2);
}

// The names below are blank for a row not on file; a row that could not be read is added to
// `status`.
std::string serialNumber(long serialId, ReadStatus& status) {
    INS.SerialID = static_cast<std::int32_t>(serialId);
    (void)lookUp(INSerial, INSerialRecord::KeySerialID, status);
    return INS.SerialNo.clipped();
}

std::string vendorName(std::uint32_t vendorId, ReadStatus& status) {
    APV.VendorID = vendorId;
    (void)lookUp(APVendor, APVendorRecord::KeyVendorID, status);
    return APV.VendorName.clipped();
}

std::string customerName(std::int32_t customerId, ReadStatus& status) {
    ARC.CustomerID = customerId;
    (void)lookUp(ARCust, ARCustRecord::KeyCustomerID, status);
    return ARC.CustomerName.clipped();
}

}  // namespace

// Items are read from SelectedPONumbers, POFrom and POTo, categories from SelectedCat, CatFrom and
// CatTo, and periods from SelectedVendors, VendorFrom and VendorTo. A DateTo of 0 means today. The
// five source flags are on only when their field is exactly 1, while fiscal, dated and
// withInactive are on for any nonzero value.
HistoryLimits HistoryLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .categories = TextRange::of(POL.SelectedCat.value, POL.CatFrom.view(), POL.CatTo.view()),
            .fiscal = POL.SelectedVendors.value != 0,
            .periodFrom = POL.VendorFrom.get(),
            .periodTo = POL.VendorTo.get(),
            .dated = POL.SelectedDates.value != 0,
            .dateFrom = POL.DateFrom.get(),
            .dateTo = POL.DateTo.get() != 0 ? POL.DateTo.get() : clock().today(),
            .withInactive = POL.Unreconciled.value != 0,
            .purchases = POL.FullyReconciled.value == 1,
            .sales = POL.SelectedCostCodes.value == 1,
            .pickTickets = POL.SelectedEquipment.value == 1,
            .adjustments = POL.SelectedRef.value == 1,
            .orderReceipts = POL.PartiallyReconciled.value == 1};
}

// Either limit alone puts a row before the start: with fiscal on and periodFrom 5, a period-4 row
// counts as before the start even when its date is in range.
bool HistoryLimits::beforeStart(std::uint32_t period, long date) const {
    return (fiscal && period < periodFrom) || (dated && date < dateFrom);
}

bool HistoryLimits::afterEnd(std::uint32_t period, long date) const {
    return (fiscal && period > periodTo) || (dated && date > dateTo);
}

void HistoryPass::addRow(ItemHistory& item, const std::string& location, HistoryRow row) {
    // operator[] creates the location entry, so an item whose rows all fall before the start still
    // has locations and is still handed over with its opening totals.
    LocationHistory& place = item.locations[location];
    // A row before the start is not listed; its quantity and amount go into both the location's
    // and the item's opening totals. Rows after the end are dropped by the callers before they get
    // here.
    if (limits_.beforeStart(row.period, row.date)) {
        place.startQuantity += row.quantity;
        place.startAmount += row.amount;
        item.startQuantity += row.quantity;
        item.startAmount += row.amount;
        return;
    }
    place.rows.push_back(cut(std::move(row)));
}

bool HistoryPass::itemPasses() {
    // Reads the INM buffer, so it must follow a lookup of the item in INMaster.
    if (!limits_.categories.contains(INM.Category.view())) return false;
    return limits_.withInactive || INM.Active.value != 0;
}

ReadStatus HistoryPass::readOrderReceipts() {
    // Cleared first, so that a second pass does not list the receipts of the first pass again.
    receipts_.clear();
    if (!limits_.orderReceipts) return {};
    PODetail.clear();
    ReadStatus status = ReadStatus::of(PODetail.set());
    while (!status.failed() && status.took(PODetail.next())) {
        // The scan covers all of PODetail. It skips non-inventory lines, lines with nothing
        // received, items outside the range and items that fail itemPasses.
        if (POD.ItemType != "Inventory" || isZeroFigure(POD.QuantityReceived.get())) continue;
        if (!limits_.items.contains(POD.ItemID.view())) continue;
        INM.ItemID = POD.ItemID;
        // Only a failed read ends the scan; a plain miss falls through to itemPasses with what the
        // buffer holds.
        if (!lookUp(INMaster, INMasterRecord::KeyItemID, status) && status.failed()) return status;
        if (!itemPasses()) continue;
        POM.POID = static_cast<std::uint32_t>(POD.POID.get());
        if (!lookUp(POMaster, POMasterRecord::KeyPOID, status) && status.failed()) return status;
        // Only the end date is checked here; receipts before the start reach addRow later and go
        // into the opening totals.
        if (limits_.dated && POM.PODate.get() > limits_.dateTo) continue;
        const Decimal received = POD.QuantityReceived.get();
        HistoryRow row{.bin = INM.Bin.clipped(),
                       .description = "PO#: " + POM.PONumber.clipped() + "  Received from " +
                                      vendorName(POM.VendorID.get(), status),
                       .vendorJob = "Vendor " + std::to_string(POM.VendorID.get()),
                       .date = POM.PODate.get(),
                       .type = "Purchase Order",
                       .quantity = received,
                       .amount = valued(received, POD.UnitCost)};
        // Each receipt is filed under the clipped item ID, with the location taken from the item
        // master.
        receipts_[POD.ItemID.clipped()].emplace_back(INM.Location.clipped(), std::move(row));
    }
    return status;
}

void HistoryPass::takeInventoryLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status) {
    // Unposted tickets and lines after the end are dropped. Add and Remove are adjustments and
    // every other type is a pick ticket; each kind has its own flag.
    if (INT.Posted.value == 0 || limits_.afterEnd(INT.FiscalPeriod.get(), INT.Date.get())) return;
    const std::string type = INTD.Type.clipped();
    const bool adjustment = type == "Add" || type == "Remove";
    if (adjustment ? !limits_.adjustments : !limits_.pickTickets) return;
    // A line is kept for repair only when its repaired quantity differs; keep restores INTD, so
    // the code below reads the same line.
    if (const Decimal repaired = repairedExtQuantity(INTD); repaired != INTD.ExtQuantity.get())
        status.add(repairs_.keep(repaired));

    // Only Add uses the destination location and bin with a positive quantity and amount; every
    // other type uses the source location and bin and negates both. The amount is the net sales
    // price rounded to two places, not the quantity times the cost.
    const bool add = type == "Add";
    std::string text;
    if (type == "Location") text = "Transfer To " + INTD.LocationTo.clipped() + " " + INTD.BinTo.clipped();
    if (type == "Job") text = "Transfer To Job " + INTD.JobID.clipped() + " " + INTD.CostCode.clipped();
    if (type == "Equipment")
        text = "Transfer To Equipment" + INTD.EquipmentID.clipped() + " " + INTD.CostCategory.clipped();
    // A transfer text gets the ticket description in parentheses, as in "Transfer To Job J1 100
    // (Moved)"; other types show only the ticket description.
    text = text.empty() ? INT.Description.clipped() : text + " (" + INT.Description.clipped() + ")";
    const std::string serial =
        INTD.SerialID.get() != 0 ? "  Serial#: " + serialNumber(INTD.SerialID.get(), status) : "";
    const Decimal value = INTD.NetSalesPrice.get().rounded(2);
    HistoryRow row{.bin = (add ? INTD.BinTo : INTD.BinFrom).clipped(),
                   .description = text + serial,
                   .date = INT.Date.get(),
                   .type = adjustment ? "Adjustment" : "Pick Ticket",
                   .quantity = add ? quantity : -quantity,
                   .amount = add ? value : -value,
                   .period = INT.FiscalPeriod.get()};
    addRow(item, (add ? INTD.LocationTo : INTD.LocationFrom).clipped(), std::move(row));

    // A location transfer also adds a receiving row at the destination, valued at unit cost, so
    // the history shows both the outflow from LocationFrom and the inflow to LocationTo.
    if (type == "Location") {
        HistoryRow receipt{
            .bin = INTD.BinTo.clipped(),
            .description = "Transfer From " + INTD.LocationFrom.clipped() + " " + INTD.BinFrom.clipped() + serial,
            .date = INT.Date.get(),
            .type = "Pick Ticket",
            .quantity = quantity,
            .amount = valued(quantity, INTD.UnitCost),
            .period = INT.FiscalPeriod.get()};
        addRow(item, INTD.LocationTo.clipped(), std::move(receipt));
    }
}

void HistoryPass::takePurchaseLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status) {
    // A purchase is positive, valued at unit cost, and goes into LocationTo.
    HistoryRow row{.type = "A/P Invoice", .quantity = quantity, .amount = valued(quantity, INTD.UnitCost)};
    const std::string invoice = INTD.SourceInvoice.clipped();
    if (!invoice.empty()) {
        API.VendorID = INTD.SourceID.get();
        API.InvoiceNo = INTD.SourceInvoice;
        // When the vendor's invoice is found, its date, period and journal are used, and a
        // purchase after the end is dropped; with no invoice number, or no invoice found, the row
        // keeps HistoryRow's defaults.
        if (lookUp(APInv, APInvRecord::KeyVendorInvoiceNo, status)) {
            if (limits_.afterEnd(API.FiscalPeriod.get(), API.InvoiceDate.get())) return;
            row.date = API.InvoiceDate.get();
            row.period = API.FiscalPeriod.get();
            row.journal = static_cast<std::uint32_t>(API.JournalID.get());
        }
    }
    row.bin = INTD.BinTo.clipped();
    row.vendorJob = "Vendor " + std::to_string(INTD.SourceID.get());
    const std::string name = vendorName(static_cast<std::uint32_t>(INTD.SourceID.get()), status);
    const std::string invoiceText = invoice.empty() ? "" : "Inv#: " + invoice;
    if (INTD.SerialID.get() != 0) {
        row.description = "Serial#: " + serialNumber(INTD.SerialID.get(), status) +
                          (invoice.empty() ? "" : "  " + invoiceText) + "  Purchase from " + name;
    } else {
        row.description = invoice.empty() ? "Purchase from " + name : invoiceText + "  Purchase from " + name;
    }
    addRow(item, INTD.LocationTo.clipped(), std::move(row));
}

void HistoryPass::takeSaleLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status) {
    // A sale mirrors a purchase with the quantity and amount negated, and it goes out of
    // LocationFrom.
    HistoryRow row{.type = "A/R Invoice", .quantity = -quantity, .amount = -valued(quantity, INTD.UnitCost)};
    // The invoice number is cut to its first 15 characters, both for the lookup and for the
    // description.
    const std::string invoice = INTD.SourceInvoice.clipped().substr(0, 15);
    if (!invoice.empty()) {
        ARI.CustomerID = INTD.SourceID.get();
        ARI.InvoiceNo = invoice;
        if (lookUp(ARInv, ARInvRecord::KeyCustomerInvoiceNo, status)) {
            if (limits_.afterEnd(ARI.FiscalPeriod.get(), ARI.InvoiceDate.get())) return;
            row.date = ARI.InvoiceDate.get();
            row.period = ARI.FiscalPeriod.get();
            row.journal = static_cast<std::uint32_t>(ARI.JournalID.get());
        }
    }
    row.bin = INTD.BinFrom.clipped();
    row.vendorJob = "Customer " + std::to_string(INTD.SourceID.get());
    const std::string name = customerName(INTD.SourceID.get(), status);
    if (INTD.SerialID.get() != 0) {
        row.description = "Serial#: " + serialNumber(INTD.SerialID.get(), status) +
                          (invoice.empty() ? "  Sold to  " : "  Inv#: " + invoice + "  Sold to ") + name;
    } else {
        row.description = invoice.empty() ? "Sold to " + name : "Inv#: " + invoice + "  Sold to " + name;
    }
    addRow(item, INTD.LocationFrom.clipped(), std::move(row));
}

void HistoryPass::takeLine(ItemHistory& item, ReadStatus& status) {
    const std::string source = INTD.Source.clipped();
    // The quantity is repaired once here, so every kind of line uses the filled-in extended
    // quantity.
    const Decimal quantity = repairedExtQuantity(INTD);
    // INV and TIK lines always reach ticket handling, which applies its own flags; the purchases
    // and sales flags gate only A/P and A/R; lines from any other source are ignored.
    if (source == "INV" || source == "TIK") {
        takeInventoryLine(item, quantity, status);  // a line without a ticket (a component's) counts as unposted
    } else if (source == "A/P") {
        if (limits_.purchases) takePurchaseLine(item, quantity, status);
    } else if (source == "A/R") {
        if (limits_.sales) takeSaleLine(item, quantity, status);
    }
}

bool HistoryPass::flushReceiptsBefore(const std::string& itemId,
                                      const std::function<bool(const ItemHistory&)>& listed) {
    // Lists each item whose receipts sort before itemId under compareKeyText; an empty itemId
    // lists them all. These items had no ticket lines, and each is handed over as soon as it is
    // built.
    while (!receipts_.empty() && (itemId.empty() || compareKeyText(receipts_.begin()->first, itemId) < 0)) {
        ItemHistory item{.itemId = receipts_.begin()->first};
        for (auto& [location, row] : receipts_.begin()->second) addRow(item, location, std::move(row));
        receipts_.erase(receipts_.begin());
        // Stops as soon as listed refuses, leaving the later receipts in the map.
        if (!listed(item)) return false;
    }
    return true;
}

ReadStatus HistoryPass::run(const std::function<bool(const ItemHistory&)>& listed,
                            const std::function<bool(long long read, long long count)>& progress) {
    // Reset so that a second run does not write the previous pass's lines.
    repairs_ = {};
    if (ReadStatus receipts = readOrderReceipts(); receipts.failed()) return receipts;
    ItemHistory item;
    bool itemListed = false;
    // Hands the item gathered so far over, with its purchase-order receipts, areas and dates in
    // order; the receipts of items before it go first.
    auto handOver = [&]() {
        if (!flushReceiptsBefore(item.itemId, listed)) return false;
        // The item's own receipts join its rows before the rows are sorted.
        if (auto receipts = receipts_.find(item.itemId); receipts != receipts_.end()) {
            for (auto& [location, row] : receipts->second) addRow(item, location, std::move(row));
            receipts_.erase(receipts);
        }
        // An item with no location entries is skipped, and true lets the pass go on.
        if (item.locations.empty()) return true;
        for (auto& [location, place] : item.locations) {
            // Rows sort by bin and then by date; the sort is stable, so rows with the same bin and
            // date keep the order in which they were gathered.
            std::stable_sort(place.rows.begin(), place.rows.end(), [](const HistoryRow& a, const HistoryRow& b) {
                const int bins = compareKeyText(a.bin, b.bin);
                return bins != 0 ? bins < 0 : a.date < b.date;
            });
        }
        return listed(item);
    };

    // The record count is read only when progress is wanted.
    const long long count = progress ? INTkDet.records() : 0;
    long long read = 0;
    // The lines in item order with their tickets, reading only the fields the report uses.
    View lines(INTkDet);
    ReadStatus status;
    if (!status.took(lines.join(INTicket, INTicketRecord::KeyTicketID, {"INTD:TicketID"})) ||
        !status.took(lines.orderBy(INTkDetRecord::KeyItemID)) || !status.took(lines.fields(lineFields)))
        return status;
    INTkDet.clear();
    // Positions the view at the first item of the range, cut to 15 characters.
    INTD.ItemID = limits_.items.from().substr(0, 15);
    if (!status.took(lines.setFromBuffers(1))) return status;
    bool passes = false;
    while (status.took(lines.next())) {
        // A cancel returns an empty status, so the caller sees no failure; the item being gathered
        // is not handed over.
        if (progress && !progress(++read, count)) return {};
        // The lines come in item order, so the first line past the end of the range ends the pass.
        if (limits_.items.beyond(INTD.ItemID.view())) break;
        const std::string itemId = INTD.ItemID.clipped();
        // itemListed tells the first line apart from a change of item, so even an empty item ID
        // starts a new item.
        if (!itemListed || itemId != item.itemId) {
            if (itemListed && !handOver()) return {};
            item = ItemHistory{.itemId = itemId};
            itemListed = true;
            INM.ItemID = INTD.ItemID;
            if (!lookUp(INMaster, INMasterRecord::KeyItemID, status) && status.failed()) return status;
            // Decided once per item: the lines of a failing item still mark item boundaries and
            // advance progress, but they add no rows.
            passes = limits_.items.contains(INTD.ItemID.view()) && itemPasses();
        }
        if (passes) takeLine(item, status);
        // A failure that a lookup in takeLine left in status ends the pass with that failure.
        if (status.failed()) return status;  // a line left out, or its invoice's date unknown
    }
    // Only a failed read returns here; the plain end of the lines goes on to the final hand-over.
    if (status.failed()) return status;
    if (itemListed && !handOver()) return {};
    // Receipts for items after the last ticket line's item are listed last.
    flushReceiptsBefore({}, listed);
    return {};
}

// The view reads only the fields the report shows: each line is kept whole, as read, so
// that the repair can tell whether another station changed it since.
bool HistoryPass::repairExtendedQuantities() { return repairs_.commit(); }

}  // namespace krv
