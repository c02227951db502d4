#pragma once
// The Inventory Profitability's data pass, apart from its pages: the receivables sale lines
// of a format's limits with their cost, price and margin, grouped by item or by customer
// with a total per group and a grand total, the groups ordered as the format asks (by id or
// name, or ranked by total margin, cost or price).
//
//     const ProfitLimits limits = ProfitLimits::ofFormat();
//     ProfitRun run = groupSaleLines(gatherSaleLines(limits, companyCostingMethod()), limits);
//     for (const GroupTotal& group : run.groups)
//         for (std::size_t n = group.first; n < group.end; ++n) print(run.lines[n]);
//
// Sums are kept wide: no total is cut to a printed column's width.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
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

struct SaleLine {
    std::string itemId = {};
    std::string itemDescription = {};
    std::string invoiceNo = {};
    std::uint32_t customerId = 0;
    std::string customerName = {};
    long invoiceDate = 0;
    int priceLevel = 0;  // the customer's
    Decimal quantity = {};
    Decimal pricePerUnit = {};
    Decimal price = {};        // the line's extended price
    Decimal costPerUnit = {};  // four places
    Decimal cost = {};         // cost per unit times quantity, two places
    Decimal margin = {};       // price less cost
    bool estimated = false;    // the cost came from the item, not the line
};

struct ProfitTotals {
    Decimal price = {};
    Decimal cost = {};
    Decimal margin = {};
    bool estimated = false;

    void add(const SaleLine& line);
};

// One item or customer: the lines [first, end) of the run's sorted lines and their totals.
struct GroupTotal {
    std::string itemId = {};
    std::string itemDescription = {};
    std::uint32_t customerId = 0;
    std::string customerName = {};
    std::size_t first = 0;
    std::size_t end = 0;
    ProfitTotals totals = {};
};

struct ProfitRun {
    std::vector<SaleLine> lines;     // sorted by item id or customer id
    std::vector<GroupTotal> groups;  // in the order they print
    ProfitTotals grand;
};

// Reads the invoices of the limits and their inventory sale lines (ARInv, ARDetail, ARCust
// and INMaster open), costed under `costingMethod`. `progress(invoicesRead, invoices)` is
// asked after each invoice and stops the pass on false.
std::vector<SaleLine> gatherSaleLines(const ProfitLimits& limits, std::optional<CostingMethod> costingMethod,
                                      const std::function<bool(long long, long long)>& progress = {});

// Sorts the lines by the group key, closes a group at every change of key (a blank item or
// customer 0 is a group of its own) and orders the groups.
ProfitRun groupSaleLines(std::vector<SaleLine> lines, const ProfitLimits& limits);

}  // namespace krv
