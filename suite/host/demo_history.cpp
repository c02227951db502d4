#include "suite/host/demo_history.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_status.h"
#include "records/records.h"
#include "records/short_write.h"

namespace krv::host {
namespace {

constexpr const char* periodNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr int months = 12;
constexpr std::uint16_t adjustmentBatch = 65534;

struct Period {
    long date = 0;
    std::uint16_t number = 0;
    const char* name = "";
};

// The day of month `k` (0 the oldest, 11 the latest) at `offset` days into it.
Period periodOf(int k, int offset) {
    const long date = clock().today() - 30L * (months - 1 - k) - 28 + offset;
    const int month = civilFromDate(date).month;
    return {date, static_cast<std::uint16_t>(month), periodNames[month - 1]};
}

// What the history moved in and out of each place, so that the lots left there are those the
// movements leave: every unit on hand belongs to a lot made by a receipt, an added adjustment
// or a move to the place.
struct Receipt {
    long date = 0;
    Decimal quantity;
    double unitCost = 0;
    std::int32_t lotRef = 0;
};

struct PlaceFlow {
    std::vector<Receipt> receipts;
    Decimal out;
};

using PlaceKey = std::tuple<std::string, std::string, std::string>;  // item, location, area

std::map<PlaceKey, PlaceFlow>& flows() {
    static thread_local std::map<PlaceKey, PlaceFlow> byPlace;
    return byPlace;
}

// The history's reads of the rows it builds on: the first that fails stops the history (none
// of it is kept), rather than a row it could not read being taken for one not on file.
ReadStatus& historyReads() {
    static thread_local ReadStatus reads;
    return reads;
}

// What an item costs and sells for, as the item file says.
struct ItemPrices {
    Decimal cost;
    Decimal price;
};

ItemPrices pricesOf(const char* item) {
    INMaster.clear();
    INM.ItemID = item;
    ItemPrices prices;
    if (historyReads().took(INMaster.get(INMasterRecord::KeyItemID))) prices.cost = INM.LastCost.get();
    INPrice.clear();
    INP.ItemID = item;
    INP.Level = 1;
    if (historyReads().took(INPrice.get(INPriceRecord::KeyItemLevel))) prices.price = INP.Price.get();
    return prices;
}

// Adds a ledger transaction of `period` and answers its id (0 when it could not be added).
std::int32_t addLedgerTransaction(const Period& period) {
    GLTrans.clear();
    GLT.FiscalPeriod = Decimal(period.number);
    GLT.FiscalPeriodName = period.name;
    return GLTrans.add() == errors::noError ? GLT.RecordID.get() : 0;
}

// A posted ticket header; `periodFilled` false leaves its period for the ranking report to fill
// from the ledger, as tickets posted before the period was kept on the ticket have it.
std::uint32_t addPostedTicket(const Period& period, const std::string& number, const char* description,
                              std::uint16_t batch, const char* type, bool periodFilled) {
    INTicket.clear();
    INT.TicketNumber = number;
    INT.BatchID = batch;
    INT.Description = description;
    INT.Posted = 1;
    INT.UserID = "ADM";
    INT.Date = period.date;
    INT.Type = type;
    INT.Status = 3;
    if (periodFilled) {
        INT.FiscalPeriod = period.number;
        INT.FiscalPeriodName = period.name;
    }
    return INTicket.add() == errors::noError ? INT.TicketID.get() : 0;
}

struct Line {
    std::uint32_t ticket = 0;
    const char* source = "";
    const char* type = "";
    const char* item = "";
    int quantity = 0;
    const char* locationFrom = "";
    const char* binFrom = "";
    const char* locationTo = "";
    const char* binTo = "";
    const char* job = "";
    const char* costCode = "";
    const char* equipment = "";
    const char* costCategory = "";
    double unitCost = 0;
    std::int32_t sourceId = 0;
    std::string invoice = {};
    std::int32_t serial = 0;
    std::int32_t ledger = 0;
    bool extendedFilled = true;  // false: an older line whose extended quantity was never set
    long date = 0;               // when the line moved its stock
};

// The stock the line moved, for the lots of its places; a serial-numbered line's lot is its
// own (addSerialHistory).
void noteFlow(const Line& line) {
    if (line.serial != 0) return;
    const std::string type = line.type;
    const bool comesIn = type == "Add" || (type == "Location" && *line.locationTo != '\0');
    const bool goesOut = type != "Add" && *line.locationFrom != '\0';
    if (comesIn)
        flows()[{line.item, line.locationTo, line.binTo}].receipts.push_back(
            {line.date, Decimal(line.quantity), line.unitCost, line.ledger});
    if (goesOut) flows()[{line.item, line.locationFrom, line.binFrom}].out += Decimal(line.quantity);
}

bool addLine(const Line& line) {
    noteFlow(line);
    INTkDet.clear();
    INTD.TicketID = line.ticket;
    INTD.Source = line.source;
    INTD.Type = line.type;
    INTD.ItemID = line.item;
    INTD.Quantity = Decimal(line.quantity);
    if (line.extendedFilled) INTD.ExtQuantity = Decimal(line.quantity);
    INTD.LocationFrom = line.locationFrom;
    INTD.BinFrom = line.binFrom;
    INTD.LocationTo = line.locationTo;
    INTD.BinTo = line.binTo;
    INTD.JobID = line.job;
    INTD.CostCode = line.costCode;
    INTD.EquipmentID = line.equipment;
    INTD.CostCategory = line.costCategory;
    INTD.UnitCost = line.unitCost;
    INTD.NetSalesPrice = Decimal::fromDouble(line.unitCost * line.quantity, 4);
    INTD.SourceID = line.sourceId;
    INTD.SourceInvoice = line.invoice;
    INTD.SerialID = line.serial;
    INTD.GLTransID = line.ledger;
    INTD.Filled = 1;
    return INTkDet.add() == errors::noError;
}

// Posted adjustments: a count that found glue over and boxes short, every month.
bool addAdjustments(int k) {
    const Period period = periodOf(k, 2);
    const std::int32_t ledger = addLedgerTransaction(period);
    const std::uint32_t ticket =
        addPostedTicket(period, "ADJ-" + std::to_string(101 + k), "Monthly count", adjustmentBatch, "", true);
    if (ledger == 0 || ticket == 0) return false;
    const bool add = k % 2 == 0;
    const char* item = add ? "GLUE-PVC" : "BOX-4SQ";
    return addLine({.ticket = ticket,
                    .source = "INV",
                    .type = add ? "Add" : "Remove",
                    .item = item,
                    .quantity = add ? 6 : 10,
                    .locationFrom = add ? "" : "MAIN",
                    .binFrom = add ? "" : "A2",
                    .locationTo = add ? "MAIN" : "",
                    .binTo = add ? "A1" : "",
                    .unitCost = pricesOf(item).cost.toDouble(),
                    .ledger = ledger,
                    .extendedFilled = k != 3,
                    .date = period.date});
}

// Posted pick tickets: pipe to the clinic job, every quarter wire moved to the truck and now
// and then a box sent to the truck's equipment account.
bool addPickTickets(int k) {
    const Period period = periodOf(k, 9);
    const std::int32_t ledger = addLedgerTransaction(period);
    const std::uint32_t ticket = addPostedTicket(period, std::to_string(900 + k), "Clinic rough-in", 0, "T", k < 9);
    if (ledger == 0 || ticket == 0) return false;
    bool added = addLine({.ticket = ticket,
                          .source = "TIK",
                          .type = "Job",
                          .item = "PVC-050",
                          .quantity = 20,
                          .locationFrom = "MAIN",
                          .binFrom = "A1",
                          .job = "J-1001",
                          .costCode = "100M",
                          .unitCost = pricesOf("PVC-050").cost.toDouble(),
                          .ledger = ledger});
    if (k % 3 == 1) {
        added = added && addLine({.ticket = ticket,
                                  .source = "TIK",
                                  .type = "Location",
                                  .item = "WIRE-12",
                                  .quantity = 1,
                                  .locationFrom = "MAIN",
                                  .binFrom = "A2",
                                  .locationTo = "TRUCK1",
                                  .binTo = "BED",
                                  .unitCost = pricesOf("WIRE-12").cost.toDouble(),
                                  .ledger = ledger,
                                  .date = period.date});
    }
    if (k % 4 == 2) {
        added = added && addLine({.ticket = ticket,
                                  .source = "TIK",
                                  .type = "Equipment",
                                  .item = "BOX-4SQ",
                                  .quantity = 5,
                                  .locationFrom = "MAIN",
                                  .binFrom = "A2",
                                  .equipment = "TRK-01",
                                  .costCategory = "SUP",
                                  .unitCost = pricesOf("BOX-4SQ").cost.toDouble(),
                                  .ledger = ledger});
    }
    return added;
}

bool addPayableInvoice(std::int32_t vendor, const std::string& number, const Period& period, std::int32_t journal) {
    APInv.clear();
    API.VendorID = vendor;
    API.InvoiceNo = number;
    API.FiscalPeriod = period.number;
    API.JournalID = journal;
    API.InvoiceDate = period.date;
    return APInv.add() == errors::noError;
}

// Purchases through payables: pipe from one vendor, copper from the other, every month.
bool addPurchases(int k) {
    const Period period = periodOf(k, 5);
    const std::int32_t vendor = k % 2 == 0 ? 1 : 2;
    const char* item = k % 2 == 0 ? "PVC-050" : "CU-075";
    const std::string invoice = (vendor == 1 ? "GMS-" : "CES-") + std::to_string(1001 + k);
    return addPayableInvoice(vendor, invoice, period, 3001 + k) && addLine({.source = "A/P",
                                                                            .type = "Location",
                                                                            .item = item,
                                                                            .quantity = 50,
                                                                            .locationTo = "MAIN",
                                                                            .binTo = "A1",
                                                                            .unitCost = pricesOf(item).cost.toDouble(),
                                                                            .sourceId = vendor,
                                                                            .invoice = invoice,
                                                                            .date = period.date});
}

// A receivables invoice with its header, answering its id (0 when it could not be added).
std::int32_t addReceivableInvoice(std::int32_t customer, const std::string& number, const Period& period,
                                  std::int32_t journal, const char* job) {
    ARInv.clear();
    ARI.Posted = 1;
    ARI.FiscalPeriod = period.number;
    ARI.JournalID = journal;
    ARI.CustomerID = customer;
    ARI.InvoiceNo = number;
    ARI.InvoiceDate = period.date;
    ARI.JobID = job;
    return ARInv.add() == errors::noError ? ARI.InvoiceID.get() : 0;
}

// One invoice line selling `quantity` of `item`; `costKept` false leaves its cost to be
// estimated by the reports.
bool addSaleLine(std::int32_t invoice, const char* item, int quantity, bool costKept, std::int32_t serial = 0) {
    const ItemPrices prices = pricesOf(item);
    ARDetail.clear();
    ARD.InvoiceID = invoice;
    ARD.ItemID = item;
    ARD.Quantity = Decimal(quantity);
    ARD.UnitPrice = prices.price;
    ARD.ExtendedPrice = prices.price * Decimal(quantity);
    ARD.InventoryFlag = 1;
    ARD.SerialID = serial;
    if (costKept) ARD.UnitCost = prices.cost;
    return ARDetail.add() == errors::noError;
}

bool addTextLine(std::int32_t invoice, const char* text) {
    ARDetail.clear();
    ARD.InvoiceID = invoice;
    ARD.ItemID = text;
    ARD.TextFlag = 1;
    return ARDetail.add() == errors::noError;
}

// The posted ticket the receivables module files an invoice's stock lines under, with its
// ledger transaction: the ticket's id and the transaction's (0 when either could not be added).
// `periodFilled` false leaves the ticket's period for the ranking report to fill from the ledger.
std::pair<std::uint32_t, std::int32_t> addSaleTicket(const Period& period, const std::string& invoice,
                                                     bool periodFilled) {
    const std::int32_t ledger = addLedgerTransaction(period);
    return {addPostedTicket(period, invoice, ("Invoice " + invoice).c_str(), 0, "T", periodFilled), ledger};
}

// Sales through receivables: copper and wire to the two customers, every month. The line the
// receivables module leaves in the ticket lines carries the item's cost as its unit cost, the
// value of the stock that left; the invoice line keeps the sale price.
bool addSales(int k) {
    const Period period = periodOf(k, 14);
    const std::int32_t customer = k % 2 == 0 ? 1 : 2;
    const char* item = k % 3 == 0 ? "WIRE-12" : "CU-075";
    const int quantity = k % 3 == 0 ? 2 : 4;
    const std::string number = "INV-" + std::to_string(2001 + k);
    const std::int32_t invoice =
        addReceivableInvoice(customer, number, period, 4001 + k, customer == 1 ? "J-1001" : "");
    const auto [ticket, ledger] = addSaleTicket(period, number, k < 9);
    return invoice != 0 && ticket != 0 && ledger != 0 && addSaleLine(invoice, item, quantity, k % 4 != 0) &&
           addTextLine(invoice, "Delivered") &&
           addLine({.ticket = ticket,
                    .source = "A/R",
                    .type = "Job",
                    .item = item,
                    .quantity = quantity,
                    .locationFrom = "MAIN",
                    .binFrom = k % 3 == 0 ? "A2" : "A1",  // the wire's aisle, the copper's
                    .unitCost = pricesOf(item).cost.toDouble(),
                    .sourceId = customer,
                    .invoice = number,
                    .ledger = ledger});
}

// Purchase orders every quarter: wire partly received, and a line for the office that is not
// stock.
bool addPurchaseOrder(int k) {
    const Period period = periodOf(k, 1);
    POMaster.clear();
    POM.VendorID = 2;
    POM.OrderedBy = "Avery Admin";
    POM.EntryDate = period.date;
    POM.PONumber = std::to_string(5001 + k / 3);
    POM.StatusCode = "O";
    POM.PODate = period.date;
    const Decimal cost = pricesOf("WIRE-12").cost;
    POM.Total = cost * Decimal(10) + Decimal(45);
    POM.OpenTotal = cost * Decimal(4) + Decimal(45);
    if (POMaster.add() != errors::noError) return false;
    const std::uint32_t order = POM.POID.get();
    PODetail.clear();
    POD.POID = static_cast<std::int32_t>(order);
    POD.ItemID = "WIRE-12";
    POD.Description = "12 AWG THHN wire, 500 ft";
    POD.OrderQuantity = Decimal(10);
    POD.QuantityReceived = Decimal(6);
    POD.UnitCost = cost.toDouble();
    POD.ExtendedPrice = cost * Decimal(10);
    POD.OpenAmount = cost * Decimal(4);
    POD.PurchaseUnit = "RL";
    POD.ItemType = "Inventory";
    POD.InventoryFlag = 1;
    POD.LocationID = "MAIN";
    POD.BinID = "A2";
    POD.ItemQuantity = Decimal(10);
    if (PODetail.add() != errors::noError) return false;
    flows()[{"WIRE-12", "MAIN", "A2"}].receipts.push_back(
        {period.date, Decimal(6), cost.toDouble(), static_cast<std::int32_t>(order)});
    PODetail.clear();
    POD.POID = static_cast<std::int32_t>(order);
    POD.Description = "Office supplies";
    POD.OrderQuantity = Decimal(1);
    POD.QuantityReceived = Decimal(1);
    POD.UnitCost = 45.0;
    POD.ExtendedPrice = Decimal(45);
    POD.ItemType = "Non-Stock";
    return PODetail.add() == errors::noError;
}

// The water heaters: four bought in two payable invoices, one sold, one sent to a job, two
// in stock. Each is a purchase lot of its own.
bool addSerialHistory() {
    constexpr const char* item = "HTR-40";
    const ItemPrices prices = pricesOf(item);
    std::int32_t serials[4] = {};
    for (int n = 0; n < 4; ++n) {
        INSerial.clear();
        INS.SerialNo = "WH-" + std::to_string(1001 + n);
        if (INSerial.add() != errors::noError) return false;
        serials[n] = INS.SerialID.get();
    }
    std::uint32_t receipt = 0;  // the posted ticket the payables module files an invoice's serial lines under
    for (int n = 0; n < 4; ++n) {
        const Period period = periodOf(n < 2 ? 2 : 6, 6);
        const std::string invoice = "GMS-H" + std::to_string(1 + n / 2);
        if (n % 2 == 0) {
            if (!addPayableInvoice(1, invoice, period, 3101 + n)) return false;
            receipt = addPostedTicket(period, invoice, ("Invoice " + invoice).c_str(), 0, "", true);
            if (receipt == 0) return false;
        }
        if (!addLine({.ticket = receipt,
                      .source = "A/P",
                      .type = "Location",
                      .item = item,
                      .quantity = 1,
                      .locationTo = "MAIN",
                      .binTo = "A2",
                      .unitCost = prices.cost.toDouble(),
                      .sourceId = 1,
                      .invoice = invoice,
                      .serial = serials[n]})) {
            return false;
        }
        INPurch.clear();
        INPU.RecordID = static_cast<std::uint32_t>(n + 1);
        INPU.ItemID = item;
        INPU.LotRef = 3101 + n;
        INPU.Date = period.date;
        INPU.Quantity = Decimal(1);
        INPU.UnitCost = prices.cost.toDouble();
        INPU.Amount = prices.cost;
        INPU.SerialID = serials[n];
        INPU.LocationID = "MAIN";
        INPU.BinID = "A2";
        const bool gone = n == 0 || n == 2;
        INPU.QuantityUsed = Decimal(gone ? 1 : 0);
        INPU.QuantityRemaining = Decimal(gone ? 0 : 1);
        if (INPurch.add() != errors::noError) return false;
    }
    const Period sold = periodOf(4, 12);
    const std::int32_t invoice = addReceivableInvoice(1, "INV-2101", sold, 4101, "J-1001");
    const auto [saleTicket, saleLedger] = addSaleTicket(sold, "INV-2101", true);
    if (invoice == 0 || saleTicket == 0 || saleLedger == 0 || !addSaleLine(invoice, item, 1, true, serials[0]) ||
        !addLine({.ticket = saleTicket,
                  .source = "A/R",
                  .type = "Job",
                  .item = item,
                  .quantity = 1,
                  .locationFrom = "MAIN",
                  .binFrom = "A2",
                  .unitCost = prices.cost.toDouble(),
                  .sourceId = 1,
                  .invoice = "INV-2101",
                  .serial = serials[0],
                  .ledger = saleLedger})) {
        return false;
    }
    const Period picked = periodOf(8, 16);
    const std::int32_t ledger = addLedgerTransaction(picked);
    const std::uint32_t ticket = addPostedTicket(picked, "950", "Duplex water heater", 0, "T", true);
    return ledger != 0 && ticket != 0 &&
           addLine({.ticket = ticket,
                    .source = "TIK",
                    .type = "Job",
                    .item = item,
                    .quantity = 1,
                    .locationFrom = "MAIN",
                    .binFrom = "A2",
                    .job = "J-1002",
                    .costCode = "100M",
                    .unitCost = prices.cost.toDouble(),
                    .serial = serials[2],
                    .ledger = ledger});
}

// The cost codes and the jobs' budgets by cost code and type.
bool addJobBudgets() {
    for (auto [code, description] :
         {std::pair{"100", "Plumbing"}, std::pair{"110", "Plumbing, upper floors"}, std::pair{"200", "Electrical"}}) {
        JCCode.clear();
        JCD.CostCode = code;
        JCD.Description = description;
        if (JCCode.add() != errors::noError) return false;
    }
    struct Budget {
        const char* job;
        const char* code;
        const char* description;
        int amount;
        int quantity;
        const char* item;
    };
    for (const Budget& budget : {Budget{"J-1001", "100M", "Plumbing material", 5000, 240, "PVC-050"},
                                 Budget{"J-1001", "110M", "Rough-in, restrooms", 1260, 2, "BND-BATH"},
                                 Budget{"J-1001", "200M", "Electrical material", 2500, 4, "WIRE-12"},
                                 Budget{"J-1002", "100M", "Plumbing material", 3000, 2, "HTR-40"},
                                 Budget{"J-1002", "100L", "Plumbing labour", 4200, 0, ""},
                                 Budget{"J-1002", "110M", "Rough-in, utility room", 630, 1, "BND-BATH"},
                                 Budget{"J-1003", "100M", "Rough-in, first floor", 1890, 10, "BND-BATH"},
                                 Budget{"J-1003", "110M", "Rough-in, second floor", 1512, 8, "BND-BATH"}}) {
        JCCost.clear();
        JCC.JobID = budget.job;
        JCC.CostCode = budget.code;
        JCC.Description = budget.description;
        JCC.CURRENTBUDGET = Decimal(budget.amount);
        JCC.Quantity = Decimal(budget.quantity);
        JCC.ItemID = budget.item;
        if (JCCost.add() != errors::noError) return false;
    }
    return true;
}

// A posted count that sets a place's stock to what is on hand: one adjustment ticket, made at
// the first line, with a line per place. The opening balance adds, a day before the history,
// what the history took out beyond what came in; the closing count removes, after it, what
// came in beyond what is on hand.
class CountAdjustment {
public:
    CountAdjustment(const char* number, const char* description, const char* type, long date)
        : number_(number), description_(description), type_(type), date_(date) {}

    bool add(const PlaceKey& place, const Decimal& quantity, double unitCost) {
        if (ticket_ == 0) {
            INTicket.clear();
            INT.TicketNumber = number_;
            INT.BatchID = adjustmentBatch;
            INT.Description = description_;
            INT.Posted = 1;
            INT.UserID = "ADM";
            INT.Date = date_;
            if (INTicket.add() != errors::noError) return false;
            ticket_ = INT.TicketID.get();
        }
        const bool adds = std::string_view(type_) == "Add";
        INTkDet.clear();
        INTD.TicketID = ticket_;
        INTD.Source = "INV";
        INTD.Type = type_;
        INTD.ItemID = std::get<0>(place);
        (adds ? INTD.LocationTo : INTD.LocationFrom) = std::get<1>(place);
        (adds ? INTD.BinTo : INTD.BinFrom) = std::get<2>(place);
        INTD.Quantity = quantity;
        INTD.ExtQuantity = quantity;
        INTD.UnitCost = unitCost;
        INTD.NetSalesPrice = (quantity * Decimal::fromDouble(unitCost)).rounded(4);
        INTD.Filled = 1;
        return INTkDet.add() == errors::noError;
    }

private:
    const char* number_;
    const char* description_;
    const char* type_;
    long date_;
    std::uint32_t ticket_ = 0;
};

bool addLot(const PlaceKey& place, const Receipt& receipt, const Decimal& used) {
    INPurch.clear();
    INPU.ItemID = std::get<0>(place);
    INPU.LocationID = std::get<1>(place);
    INPU.BinID = std::get<2>(place);
    INPU.LotRef = receipt.lotRef;
    INPU.Date = receipt.date;
    INPU.Quantity = receipt.quantity;
    INPU.QuantityUsed = used;
    INPU.QuantityRemaining = receipt.quantity - used;
    INPU.UnitCost = receipt.unitCost;
    INPU.Amount = (receipt.quantity * Decimal::fromDouble(receipt.unitCost)).rounded(4);
    return INPurch.add() == errors::noError;
}

// The lots of each stock row: those its history made, the oldest used first by what left
// the place, so that what remains is the row's on hand; an opening balance makes up what the
// history took out beyond what came in, and a closing count takes out what it left beyond it. Serial-numbered items
// have their lots already.
bool addLotsOfStock() {
    std::vector<std::pair<PlaceKey, Decimal>> rows;
    INItem.clear();
    if (historyReads().took(INItem.setToStart(INItemRecord::KeyItemLocBin)))
        while (historyReads().took(INItem.next()))
            rows.emplace_back(PlaceKey{INI.ItemID.clipped(), INI.LocationID.clipped(), INI.BinID.clipped()},
                              Decimal(INI.QuantityOnHand));
    if (historyReads().failed()) return false;
    const long openingDate = periodOf(0, 0).date - 1;
    CountAdjustment opening("ADJ-100", "Opening balance", "Add", openingDate);
    CountAdjustment closing("ADJ-199", "Year-end count", "Remove", periodOf(months - 1, 27).date);
    for (const auto& [place, onHand] : rows) {
        INMaster.clear();
        INM.ItemID = std::get<0>(place);
        if (!historyReads().took(INMaster.get(INMasterRecord::KeyItemID))) return false;
        if (INM.Serialized != 0) continue;
        PlaceFlow flow = flows()[place];
        Decimal cameIn;
        for (const Receipt& receipt : flow.receipts) cameIn += receipt.quantity;
        const Decimal owed = onHand + flow.out - cameIn;
        const double cost = Decimal(INM.LastCost).toDouble();
        if (owed.sign() > 0) {
            if (!opening.add(place, owed, cost)) return false;
            flow.receipts.insert(flow.receipts.begin(), Receipt{openingDate, owed, cost, 0});
            cameIn += owed;
        } else if (owed.sign() < 0 && !closing.add(place, -owed, cost)) {
            return false;
        }
        std::stable_sort(flow.receipts.begin(), flow.receipts.end(),
                         [](const Receipt& a, const Receipt& b) { return a.date < b.date; });
        Decimal toUse = cameIn - onHand;
        for (const Receipt& receipt : flow.receipts) {
            const Decimal used = std::min(receipt.quantity, toUse);
            toUse -= used;
            if (!addLot(place, receipt, used)) return false;
        }
    }
    return true;
}

// Each item's quantity on order: what its open purchase-order lines still await, in its own unit.
bool addQuantitiesOnOrder() {
    std::map<std::string, Decimal> awaited;
    PODetail.clear();
    if (historyReads().took(PODetail.set()))
        while (historyReads().took(PODetail.next())) {
            const Decimal ordered = POD.OrderQuantity;
            if (POD.InventoryFlag == 0 || POD.ItemID.blank() || ordered.isZero()) continue;
            awaited[POD.ItemID.clipped()] +=
                ((ordered - Decimal(POD.QuantityReceived)) * Decimal(POD.ItemQuantity) / ordered).rounded(4);
        }
    if (historyReads().failed()) return false;
    for (const auto& [item, quantity] : awaited) {
        INMaster.clear();
        INM.ItemID = item;
        if (!historyReads().took(INMaster.get(INMasterRecord::KeyItemID))) return false;
        INM.OnOrder = quantity;
        if (INMaster.put() != errors::noError) return false;
    }
    return true;
}

int writeHistory() {
    flows().clear();
    historyReads() = {};
    bool written = addJobBudgets() && addSerialHistory();
    for (int k = 0; written && !historyReads().failed() && k < months; ++k) {
        written = addAdjustments(k) && addPickTickets(k) && addPurchases(k) && addSales(k) &&
                  (k % 3 != 0 || addPurchaseOrder(k));
    }
    written = written && !historyReads().failed() && addLotsOfStock() && addQuantitiesOnOrder();
    if (historyReads().failed()) return historyReads().raiseFailure();
    return written ? errors::noError : errorCode();
}

}  // namespace

std::array<File*, 15> demoHistoryFiles() {
    return {&INTicket, &INTkDet, &GLTrans, &APInv,  &ARInv,    &ARDetail, &POMaster, &PODetail,
            &INSerial, &INPurch, &JCCode,  &JCCost, &INMaster, &INPrice,  &INItem};
}

bool addDemoHistory() {
    if (INTicket.records() != 0 || APInv.records() != 0) return true;
    return inWriteTransaction({&INTicket, &INTkDet, &GLTrans, &APInv, &ARInv, &ARDetail, &POMaster, &PODetail,
                               &INSerial, &INPurch, &JCCode, &JCCost, &INMaster, &INPrice, &INItem},
                              writeHistory) == errors::noError;
}

}  // namespace krv::host
