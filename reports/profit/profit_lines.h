#pragma once
// The Inventory Profitability's data pass, apart from its pages: the receivables sale lines
// of a format's limits with their cost, price and margin, grouped by item or by customer
// with a total per group and a grand total, the groups ordered as the format asks (by id or
// name, or ranked by total margin, cost or price).
//
//     const ProfitLimits limits = ProfitLimits::ofFormat();
//     SaleLines sales;
//     if (gatherSaleLines(limits, companyCostingMethod(read), sales).failed()) return;
//     ProfitRun run = groupSaleLines(std::move(sales), limits);
//     for (const GroupTotal& group : run.groups)
//         for (std::size_t n = group.first; n < group.end; ++n) print(run.sales.figuresOf(run.sales.lines[n]));
//
// A pass may gather hundreds of thousands of lines: a line keeps its amounts as the
// receivables line stores them and names its item and invoice by their place in tables
// that hold each item's, invoice's and customer's texts once. Sums are kept wide: no total
// is cut to a printed column's width.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/data/read_status.h"
#include "records/ar_detail.h"
#include "records/vocabularies.h"
#include "reports/formats/limit_range.h"

namespace krv {

struct ProfitLimits {
    TextRange items = {};
    bool withInactive = false;
    NumberRange dates = {};    // invoice dates; a To of 0 has no upper bound
    NumberRange periods = {};  // fiscal periods of the invoices
    bool customersSelected = false;
    NumberRange customers = {};
    char sortDetail = ' ';  // 'I' by item, 'C' by customer id, 'N' by customer name
    bool ranked = false;
    char measure = ' ';  // ranked: 'M' margin, 'C' cost, 'P' price, else as built

    // The limits of the format in POL.
    static ProfitLimits ofFormat();
    bool byItem() const { return sortDetail == 'I'; }
};

// What a sale line prints.
struct SaleFigures {
    Decimal quantity = {};
    Decimal pricePerUnit = {};
    Decimal price = {};        // the line's extended price
    Decimal costPerUnit = {};  // the line's own, or its item's estimate to four places
    Decimal cost = {};         // cost per unit times quantity, two places
    Decimal margin = {};       // price less cost
    bool estimated = false;    // the cost came from the item, not the line
};

struct ProfitTotals {
    Decimal price = {};
    Decimal cost = {};
    Decimal margin = {};
    bool estimated = false;

    void add(const SaleFigures& line);
    void add(const ProfitTotals& totals);
};

struct SaleItem {
    std::string id = {};           // blank for a line without an item
    std::string description = {};  // blank when the item is not on file
    Decimal estimatedCost = {};    // what a line without a cost of its own costs a unit
    ProfitTotals totals = {};      // of the item's lines
};

struct SaleCustomer {
    std::uint32_t id = 0;
    std::string name = {};  // blank when the customer is not on file
    int priceLevel = 0;
    ProfitTotals totals = {};  // of the customer's lines
};

struct SaleInvoice {
    std::string number = {};
    long date = 0;
    std::uint32_t customer = 0;  // its place among the customers
};

struct SaleLine {
    std::uint32_t item = 0;     // its place among the items
    std::uint32_t invoice = 0;  // its place among the invoices
    decltype(ARDetailRecord::Quantity) quantity;
    decltype(ARDetailRecord::UnitPrice) pricePerUnit;
    decltype(ARDetailRecord::ExtendedPrice) price;
    decltype(ARDetailRecord::UnitCost) ownUnitCost;
    bool estimated = false;  // costed at the item's estimate
};

// The sale lines of a pass with the items, invoices and customers they name.
struct SaleLines {
    std::vector<SaleLine> lines = {};
    std::vector<SaleItem> items = {};
    std::vector<SaleInvoice> invoices = {};
    std::vector<SaleCustomer> customers = {};

    const SaleItem& itemOf(const SaleLine& line) const { return items[line.item]; }
    const SaleInvoice& invoiceOf(const SaleLine& line) const { return invoices[line.invoice]; }
    const SaleCustomer& customerOf(const SaleLine& line) const { return customers[invoiceOf(line).customer]; }
    SaleFigures figuresOf(const SaleLine& line) const;
};

// One item or customer: the lines [first, end) of the run's sorted lines and their totals.
struct GroupTotal {
    std::string itemId = {};  // by item
    std::string itemDescription = {};
    std::uint32_t customerId = 0;  // by customer
    std::string customerName = {};
    std::size_t first = 0;
    std::size_t end = 0;
    ProfitTotals totals = {};
};

struct ProfitRun {
    SaleLines sales = {};                 // the lines in the order their groups print
    std::vector<GroupTotal> groups = {};  // in the order they print
    ProfitTotals grand = {};
};

// Reads the invoices of the limits and their inventory sale lines (ARInv, ARDetail, ARCust
// and INMaster open) into `sales`, costed under `costingMethod`, in the order of the
// invoices and of the lines on them. `progress(invoicesRead, invoices)` is asked after each
// invoice and stops the pass on false; a failed read of the invoices or their lines ends it.
ReadStatus gatherSaleLines(const ProfitLimits& limits, std::optional<CostingMethod> costingMethod, SaleLines& sales,
                           const std::function<bool(long long, long long)>& progress = {});

// Groups the lines by item or by customer (a blank item or customer 0 is a group of its
// own), orders the groups and sorts the lines into them, each group's lines in the order
// they were gathered.
ProfitRun groupSaleLines(SaleLines sales, const ProfitLimits& limits);

}  // namespace krv
