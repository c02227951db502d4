#pragma once
// The Inventory History's data pass, apart from its pages: every item of a format's limits
// with its stock movements per location and area, from five sources (adjustments and pick
// tickets of posted tickets, purchases and sales that payables and receivables left in the
// ticket lines, and purchase-order lines received but not invoiced), and the opening balances
// of what lies before the start of the fiscal-period or date range.
//
// The ticket lines come in item order, so the pass hands over one item at a time and holds
// only that item's movements; the purchase-order receipts are read once, by item, before it.
//
//     HistoryPass pass(HistoryLimits::ofFormat());
//     const ReadStatus read = pass.run([&](const ItemHistory& item) { print(item); return true; });
//     pass.repairExtendedQuantities();     // after the scan, in one short write
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/read_status.h"
#include "records/in_tk_det.h"
#include "reports/formats/limit_range.h"
#include "reports/formats/ticket_line_repairs.h"

namespace krv {

struct HistoryLimits {
    TextRange items = {};
    TextRange categories = {};
    bool fiscal = false;  // a fiscal-period range
    std::uint32_t periodFrom = 0;
    std::uint32_t periodTo = 0;  // 0 too is a bound: only what has no period is within it
    bool dated = false;          // a date range
    long dateFrom = 0;
    long dateTo = 0;  // a format's 0 is today
    bool withInactive = false;
    bool purchases = false;  // A/P invoice lines
    bool sales = false;      // A/R invoice lines
    bool pickTickets = false;
    bool adjustments = false;
    bool orderReceipts = false;  // purchase-order lines received, not invoiced

    // The limits of the format in POL.
    static HistoryLimits ofFormat();

    bool beforeStart(std::uint32_t period, long date) const;
    bool afterEnd(std::uint32_t period, long date) const;
};

// One movement into (positive) or out of (negative) a location and area.
struct HistoryRow {
    std::string bin = {};
    std::string description = {};  // at most 80 characters
    std::string vendorJob = {};    // "Vendor 12", "Customer 7" or blank
    long date = 0;
    std::string type = {};  // "Adjustment", "Pick Ticket", "A/P Invoice", "A/R Invoice", "Purchase Order"
    Decimal quantity = {};  // four places
    Decimal amount = {};    // two places
    std::uint32_t journal = 0;
    std::uint32_t period = 0;
};

struct LocationHistory {
    Decimal startQuantity = {};  // the opening balance: what lies before the range
    Decimal startAmount = {};
    std::vector<HistoryRow> rows = {};  // in the range, by area and date
};

struct ItemHistory {
    std::string itemId = {};
    Decimal startQuantity = {};
    Decimal startAmount = {};
    std::map<std::string, LocationHistory, KeyTextLess> locations = {};  // by location id
};

class HistoryPass {
public:
    explicit HistoryPass(HistoryLimits limits) : limits_(std::move(limits)) {}

    // Reads the movements (INTkDet, INTicket, INMaster, INSerial, APInv, APVendor, ARInv,
    // ARCust, PODetail, POMaster open) and calls `listed` once per item that has one, in item
    // order; `listed` answers false to stop. `progress(read, count)` is asked after each line
    // read and stops the pass on false. A failed read ends the pass.
    ReadStatus run(const std::function<bool(const ItemHistory&)>& listed,
                   const std::function<bool(long long read, long long count)>& progress = {});

    // Writes the extended quantity of the posted inventory lines the pass found unfilled, in
    // one short write; a line another station changed since the pass read it is left as it
    // is. False when a line could not be written; the failure has been shown once.
    bool repairExtendedQuantities();

    std::size_t repairsPending() const { return repairs_.pending(); }

private:
    ReadStatus readOrderReceipts();
    // Each adds a failed read of the rows it looks up (invoice, vendor, customer, serial
    // number) to `status`.
    void takeLine(ItemHistory& item, ReadStatus& status);
    void takeInventoryLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status);
    void takePurchaseLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status);
    void takeSaleLine(ItemHistory& item, const Decimal& quantity, ReadStatus& status);
    bool itemPasses();
    bool flushReceiptsBefore(const std::string& itemId, const std::function<bool(const ItemHistory&)>& listed);
    void addRow(ItemHistory& item, const std::string& location, HistoryRow row);

    HistoryLimits limits_;
    // By item: location, row.
    std::map<std::string, std::vector<std::pair<std::string, HistoryRow>>, KeyTextLess> receipts_;
    TicketLineRepairs repairs_;  // the posted lines whose extended quantity the pass found unfilled
};

}  // namespace krv
