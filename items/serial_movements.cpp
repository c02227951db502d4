/*
 * Builds an item's serial history: posted inventory ticket lines and sales of serialised units,
 * each a dated movement with a type, a description and an amount, plus the serial numbers those
 * movements touch. serialHistoryOf reads the ticket lines first, then the sales found through the
 * receipt rows. It then drops lines with no serial, trims the text, sorts newest first, and looks
 * up each serial's number. Every read goes through the thread's record buffers and one shared
 * ReadStatus; any failed read yields an empty history.
 */
#include "items/serial_movements.h"

#include <algorithm>
#include <optional>

#include "frame/figure_tests.h"
#include "frame/row_lookup.h"
#include "platform/runtime/data/key_order.h"
#include "records/file_managers.h"
#include "records/vocabularies.h"

namespace krv {
namespace {

// Widths the type and description are cut to.
constexpr std::size_t typeWidth = 20;
constexpr std::size_t descriptionWidth = 70;

// Reads the record of `key` into `file`'s buffer, which is blank when there is none or it
// could not be read (the failure kept in `read`).
template <class Fill>
bool fetchInto(FileManager& file, const KeyRef& key, ReadStatus& read, Fill fill) {
    // Clearing first means a record that is not found leaves a blank buffer rather than the last
    // one read; a missing vendor then gives a blank name.
    file.file().clear();
    fill();
    return lookUp(file.file(), key, read);
}

// Type and description of a posted ticket line that is not a purchase.
void describeTicketLine(SerialMovement& m) {
    // serialLineText reads the ticket line in INTD, so it must run while that line is still in the
    // buffer.
    SerialLineText text = serialLineText();
    m.type = std::move(text.type);
    m.description = std::move(text.description);
    m.date = INT.Date;
    m.amount = INTD.NetSalesPrice.get().rounded(2);
}

void describePurchase(SerialMovement& m, ReadStatus& read) {
    // A negative quantity marks a return to the vendor.
    m.type = INTD.Quantity.get() < Decimal() ? "Returned Purchase" : "Original Purchase";
    // The vendor is the line's SourceID; when it is not found its name is blank and the
    // description is still built.
    fetchInto(AccessAPVendor, APV.KeyVendorID, read,
              [] { APV.VendorID = static_cast<std::uint32_t>(INTD.SourceID.get()); });
    m.description = serialPartyText(INTD.SourceInvoice.view(), "Vendor", INTD.SourceID.get(), APV.VendorName.view());
    // The receipt found by item and serial gives the purchase's date and amount.
    fetchInto(AccessINPurch, INPU.KeySerialNo, read, [] {
        INPU.ItemID = INTD.ItemID;
        INPU.SerialID = INTD.SerialID;
    });
    m.date = INPU.Date;
    m.amount = INPU.Amount.get().rounded(2);
}

void addTicketLines(std::string_view itemId, std::vector<SerialMovement>& lines, ReadStatus& read) {
    INTD.ItemID = itemId;
    File& ticketLines = AccessINTkDet.file();
    if (!read.took(ticketLines.set(INTD.KeyItemID))) return;
    // The loop ends at the item's last line, at the end of the file, or at any failure, including
    // one from the lookups inside it.
    while (!read.failed() && read.took(ticketLines.next()) && INTD.ItemID == itemId) {
        // Lines whose ticket is not found or is unposted are skipped; a failed ticket read ends
        // the loop at its next test.
        if (!fetchInto(AccessINTicket, INT.KeyTicketID, read, [] { INT.TicketID = INTD.TicketID; }) || INT.Posted == 0)
            continue;
        const std::string source = INTD.Source.clipped();
        if (source == "A/R") continue;   // sales are read from the receipts
        SerialMovement m;
        m.serialId = static_cast<std::uint32_t>(INTD.SerialID.get());
        if (source == "A/P") {
            describePurchase(m, read);
        } else {
            describeTicketLine(m);
        }
        lines.push_back(std::move(m));
    }
}

// The value of one unit of a sale line; a line of no quantity has none, and one whose quantity
// is too wide for its field is valued as an overflow.
Decimal unitValue(const Decimal& amount, const Decimal& quantity) {
    // 100.00 over a quantity of 4 gives 25.00 a unit; a zero quantity gives zero.
    return isZeroFigure(quantity) ? Decimal() : (amount / quantity).rounded(2);
}

// A receipt whose serial number a sale line holds.
struct SoldReceipt {
    std::uint32_t serialId;
    std::int32_t detailId;   // the sale line
    bool inBatch;            // the line is on an unposted batch invoice
};

void addSales(std::string_view itemId, std::vector<SerialMovement>& lines, ReadStatus& read) {
    std::vector<SoldReceipt> receipts;   // read first: the sales are read from other files
    INPU.ItemID = itemId;
    File& receiptsFile = AccessINPurch.file();
    if (!read.took(receiptsFile.set(INPU.KeyItemID))) return;
    while (read.took(receiptsFile.next()) && INPU.ItemID == itemId)
        if (INPU.TagDetailID.get() != 0)
            receipts.push_back({static_cast<std::uint32_t>(INPU.SerialID.get()), INPU.TagDetailID.get(),
                                !isZeroFigure(INPU.QuantityTaken.get())});
    for (const SoldReceipt& receipt : receipts) {
        // The first failed lookup ends the pass and leaves the remaining receipts unread.
        if (read.failed()) return;
        const std::int32_t detail = receipt.detailId;
        SerialMovement m;
        m.serialId = receipt.serialId;
        std::int32_t customer = 0;
        std::string invoiceNo;
        if (receipt.inBatch) {
            // A receipt whose batch line or batch invoice is not found is skipped.
            if (!fetchInto(AccessARDetB, ARDB.KeyDetailID, read, [detail] { ARDB.DetailID = detail; }) ||
                !fetchInto(AccessARInvB, ARIB.KeyInvoiceID, read, [] { ARIB.InvoiceID = ARDB.InvoiceID; }))
                continue;
            m.type = "Unposted A/R Invoice";
            customer = ARIB.CustomerID;
            invoiceNo = ARIB.InvoiceNo.str();
            m.date = ARIB.InvoiceDate;
            m.amount = unitValue(ARDB.Amount.get(), ARDB.Quantity.get());
        } else {
            if (!fetchInto(AccessARDetail, ARD.KeyDetailID, read, [detail] { ARD.DetailID = detail; }) ||
                !fetchInto(AccessARInv, ARI.KeyInvoiceID, read, [] { ARI.InvoiceID = ARD.InvoiceID; }) ||
                ARI.Posted == 0)
                continue;
            m.type = "A/R Invoice";
            customer = ARI.CustomerID;
            invoiceNo = ARI.InvoiceNo.str();
            m.date = ARI.InvoiceDate;
            m.amount = unitValue(ARD.ExtendedPrice.get(), ARD.Quantity.get());
        }
        // A missing customer gives a blank name, but the line is kept.
        fetchInto(AccessARCust, ARC.KeyCustomerID, read, [customer] { ARC.CustomerID = customer; });
        m.description = serialPartyText(invoiceNo, "Customer", customer, ARC.CustomerName.view());
        lines.push_back(std::move(m));
    }
}

std::string serialNumberOf(std::uint32_t id, ReadStatus& read) {
    if (fetchInto(AccessINSerial, INS.KeySerialID, read, [id] { INS.SerialID = static_cast<std::int32_t>(id); }))
        return INS.SerialNo.clipped();
    return "(serial id " + std::to_string(id) + ")";   // its row is gone: the lines still show
}

}  // namespace

// A blank invoice is left out: ("", "Vendor", 5, "ABC Supply") gives "Vendor (5)ABC Supply".
std::string serialPartyText(std::string_view invoice, std::string_view party, std::int64_t id, std::string_view name) {
    const std::string invoiceNo = clip(invoice);
    return (invoiceNo.empty() ? "" : "Inv: " + invoiceNo + " ") + std::string(party) + " (" + std::to_string(id) + ")" +
           clip(name);
}

SerialLineText serialLineText() {
    // The source location and area, shared by pick tickets and transfers.
    const std::string from = "Moved from Loc: " + INTD.LocationFrom.clipped() + " Area: " + INTD.BinFrom.clipped();
    // Adjustments are tested before any destination type.
    if (holds(INTD.Type, AdjustmentType::Add))
        return {"Adjustment", "Added to Loc: " + INTD.LocationTo.clipped() + " Area: " + INTD.BinTo.clipped()};
    if (holds(INTD.Type, AdjustmentType::Remove))
        return {"Adjustment", "Removed from Loc: " + INTD.LocationFrom.clipped() + " Area: " + INTD.BinFrom.clipped()};
    const std::optional<DestinationType> destination = storedAs<DestinationType>(INTD.Type.view());
    if (destination == DestinationType::Job)
        return {"Pick Ticket", from + " to Job: " + INTD.JobID.clipped() + " Code: " + INTD.CostCode.clipped()};
    if (destination == DestinationType::GLAccount)
        return {"Pick Ticket", from + " to Account: " + INTD.Account.clipped()};
    if (destination == DestinationType::Equipment)
        return {"Pick Ticket",
                from + " to Equip: " + INTD.EquipmentID.clipped() + " Code: " + INTD.CostCategory.clipped()};
    if (destination == DestinationType::Location)
        return {"Transfer", from + " to Loc: " + INTD.LocationTo.clipped() + " Area: " + INTD.BinTo.clipped()};
    // A type that matches none of these shows its stored text and no description.
    return {INTD.Type.clipped(), ""};
}

SerialHistory serialHistoryOf(std::string_view itemId, ReadStatus& read) {
    SerialHistory history;
    addTicketLines(itemId, history.movements, read);
    addSales(itemId, history.movements, read);
    // A failure in either pass gives an empty history, not a partial one.
    if (read.failed()) return {};
    // Lines without a serial id are dropped before trimming and sorting.
    std::erase_if(history.movements, [](const SerialMovement& m) { return m.serialId == 0; });
    for (SerialMovement& m : history.movements) {
        if (m.type.size() > typeWidth) m.type.resize(typeWidth);
        if (m.description.size() > descriptionWidth) m.description.resize(descriptionWidth);
    }
    // The sort is stable, so movements of the same date keep the order they were read in: ticket
    // lines before sales.
    std::stable_sort(history.movements.begin(), history.movements.end(),
                     [](const SerialMovement& a, const SerialMovement& b) { return a.date > b.date; });
    // Each serial is listed once, in the order it first appears in the newest-first movements.
    for (const SerialMovement& m : history.movements)
        if (std::none_of(history.numbers.begin(), history.numbers.end(),
                         [&](const SerialNumber& s) { return s.id == m.serialId; }))
            history.numbers.push_back({serialNumberOf(m.serialId, read), m.serialId});
    // A failed serial lookup also empties the history; a serial that is simply not found keeps its
    // fallback text.
    if (read.failed()) return {};
    // Serial numbers are ordered by key text comparison rather than by id.
    std::stable_sort(history.numbers.begin(), history.numbers.end(), [](const SerialNumber& a, const SerialNumber& b) {
        return compareKeyText(a.number, b.number) < 0;
    });
    return history;
}

}  // namespace krv
