#include "reports/profit/profit_lines.h"

#include <algorithm>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/view.h"
#include "records/records.h"
#include "reports/profit/estimated_sale_cost.h"

namespace krv {
namespace {

constexpr const char* saleFields =
    "ARI:InvoiceID,ARI:FiscalPeriod,ARI:CustomerID,ARI:InvoiceNo,ARI:InvoiceDate,ARD:InvoiceID,ARD:ItemID,"
    "ARD:Quantity,ARD:UnitPrice,ARD:ExtendedPrice,ARD:TextFlag,ARD:InventoryFlag,ARD:UnitCost,"
    "ARC:CustomerName,ARC:PriceLevel,INM:ItemID,INM:Description,INM:Active,INM:AverageCost,INM:StandardCost,"
    "INM:LastCost";

bool invoicePasses(const ProfitLimits& limits) {
    return limits.dates.contains(static_cast<std::uint32_t>(ARI.InvoiceDate.get())) &&
           limits.periods.contains(ARI.FiscalPeriod.get());
}

bool linePasses(const ProfitLimits& limits) {
    if (ARD.InventoryFlag.value == 0 || ARD.TextFlag.value != 0) return false;
    if (!limits.items.contains(ARD.ItemID.view())) return false;
    // An item no longer on file is not known to be inactive: its sales still count.
    return limits.withInactive || INM.ItemID.blank() || INM.Active.value != 0;
}

// Fills a line where it lies among the lines gathered: a line is large, and is not moved.
void fillSaleLine(SaleLine& line, std::optional<CostingMethod> costingMethod) {
    const SaleCost cost = EstimatedSaleCost(ARD.UnitCost.get(), costingMethod, INM);
    line.itemId = ARD.ItemID.clipped();
    line.itemDescription = INM.Description.clipped();
    line.invoiceNo = ARI.InvoiceNo.clipped();
    line.customerId = static_cast<std::uint32_t>(ARI.CustomerID.get());
    line.customerName = ARC.CustomerName.clipped();
    line.invoiceDate = ARI.InvoiceDate.get();
    line.priceLevel = ARC.PriceLevel.value;
    line.quantity = ARD.Quantity.get();
    line.pricePerUnit = ARD.UnitPrice.get();
    line.price = ARD.ExtendedPrice.get();
    line.costPerUnit = cost.unitCost;
    line.cost = (line.costPerUnit * line.quantity).rounded(2);
    line.margin = line.price - line.cost;
    line.estimated = cost.estimated;
}

// Sorts the lines stably by their group key, `keyOf` (a hashable value), the keys in the
// order of `before`. A line is large and the keys are few: each key is ranked once, the lines
// are counted into a run for each key, and then each line is moved once, in place.
template <typename KeyOf, typename Before>
void sortLines(std::vector<SaleLine>& lines, KeyOf keyOf, Before before) {
    using Key = decltype(keyOf(lines.front()));
    std::unordered_map<Key, std::size_t> numbers;  // each key's number, in the order first met
    std::vector<Key> keys;
    std::vector<std::size_t> count;
    std::vector<std::size_t> numberOf(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const auto [at, added] = numbers.try_emplace(keyOf(lines[n]), keys.size());
        if (added) {
            keys.push_back(at->first);
            count.push_back(0);
        }
        numberOf[n] = at->second;
        ++count[at->second];
    }
    std::vector<std::size_t> ranked(keys.size());
    std::iota(ranked.begin(), ranked.end(), std::size_t{0});
    std::sort(ranked.begin(), ranked.end(), [&](std::size_t a, std::size_t b) { return before(keys[a], keys[b]); });
    std::vector<std::size_t> next(keys.size());  // the next place in each key's run
    std::size_t place = 0;
    for (std::size_t number : ranked) {
        next[number] = place;
        place += count[number];
    }
    std::vector<std::size_t> from(lines.size());  // the line that belongs at each place
    for (std::size_t n = 0; n < lines.size(); ++n) from[next[numberOf[n]]++] = n;
    for (std::size_t start = 0; start < lines.size(); ++start) {
        if (from[start] == start) continue;
        SaleLine held = std::move(lines[start]);
        std::size_t at = start;
        for (; from[at] != start; at = std::exchange(from[at], at)) lines[at] = std::move(lines[from[at]]);
        lines[at] = std::move(held);
        from[at] = at;
    }
}

}  // namespace

ProfitLimits ProfitLimits::ofFormat() {
    return {.items = TextRange::of(POL.SelectedPONumbers.value, POL.POFrom.view(), POL.POTo.view()),
            .withInactive = POL.Unreconciled.value != 0,
            .dates = NumberRange::of(POL.SelectedDates.value, static_cast<std::uint32_t>(POL.DateFrom.get()),
                                     static_cast<std::uint32_t>(POL.DateTo.get())),
            .periods = NumberRange::of(POL.SelectedRef.value, POL.RefFrom.get(), POL.RefTo.get()),
            .customersSelected = POL.SelectedVendors.value != 0,
            .customers = NumberRange::of(POL.SelectedVendors.value, POL.VendorFrom.get(), POL.VendorTo.get()),
            .sortDetail = POL.SortDetail.blank() ? ' ' : POL.SortDetail.view()[0],
            .ranked = POL.SelectedJobs.value != 0,
            .measure = POL.JobFrom.clipped().size() == 1 ? POL.JobFrom.view()[0] : ' '};
}

void ProfitTotals::add(const SaleLine& line) {
    price += line.price;
    cost += line.cost;
    margin += line.margin;
    estimated = estimated || line.estimated;
}

std::vector<SaleLine> gatherSaleLines(const ProfitLimits& limits, std::optional<CostingMethod> costingMethod,
                                      const std::function<bool(long long, long long)>& progress) {
    // Room for every line on file, so that no line is moved while they are gathered: room
    // that is never filled takes no memory.
    std::vector<SaleLine> lines;
    lines.reserve(static_cast<std::size_t>(std::max(ARDetail.records(), 0LL)));
    // The invoices with their lines, customers and items, by customer when a customer range
    // drives the walk, else by invoice.
    View sales(ARInv);
    if (sales.join(ARDetail, ARDetailRecord::KeyInvoiceID, {"ARI:InvoiceID"}, JoinKind::Inner) != 0 ||
        sales.join(ARCust, ARCustRecord::KeyCustomerID, {"ARI:CustomerID"}) != 0 ||
        sales.join(INMaster, INMasterRecord::KeyItemID, {"ARD:ItemID"}) != 0 ||
        sales.orderBy(limits.customersSelected ? ARInvRecord::KeyCustomerID : ARInvRecord::KeyInvoiceID) != 0 ||
        sales.fields(saleFields) != 0)
        return lines;
    ARInv.clear();
    ARI.CustomerID = static_cast<std::int32_t>(limits.customersSelected ? limits.customers.from() : 0);
    if ((limits.customersSelected ? sales.setFromBuffers(1) : sales.set()) != 0) return lines;
    const long long invoices = progress ? ARInv.records() : 0;
    long long read = 0;
    std::int32_t invoice = 0;
    bool invoiceTaken = false;
    while (sales.next() == 0) {
        if (read == 0 || ARI.InvoiceID.get() != invoice) {
            invoice = ARI.InvoiceID.get();
            ++read;
            if (progress && !progress(read, invoices)) break;
            if (limits.customersSelected &&
                !limits.customers.contains(static_cast<std::uint32_t>(ARI.CustomerID.get())))
                break;  // past the last customer of the range
            invoiceTaken = invoicePasses(limits);
        }
        if (invoiceTaken && linePasses(limits)) fillSaleLine(lines.emplace_back(), costingMethod);
    }
    clearError();  // the end of the invoices, or a read that ends the walk as the end does
    return lines;
}

ProfitRun groupSaleLines(std::vector<SaleLine> lines, const ProfitLimits& limits) {
    const bool byItem = limits.byItem();
    if (byItem) {
        sortLines(
            lines, [](const SaleLine& line) { return std::string_view(line.itemId); },
            [](std::string_view a, std::string_view b) { return comparePadded(a, b) < 0; });
    } else {
        sortLines(
            lines, [](const SaleLine& line) { return line.customerId; }, std::less<>());
    }
    ProfitRun run{.lines = std::move(lines), .groups = {}, .grand = {}};
    for (std::size_t n = 0; n < run.lines.size(); ++n) {
        const SaleLine& line = run.lines[n];
        const bool sameGroup = !run.groups.empty() && (byItem ? run.groups.back().itemId == line.itemId
                                                              : run.groups.back().customerId == line.customerId);
        if (!sameGroup) run.groups.push_back({.first = n});
        GroupTotal& group = run.groups.back();
        group.itemId = line.itemId;
        group.itemDescription = line.itemDescription;
        group.customerId = line.customerId;
        group.customerName = line.customerName;
        group.end = n + 1;
        group.totals.add(line);
        run.grand.add(line);
    }

    auto descending = [&run](Decimal ProfitTotals::*measure) {
        std::stable_sort(run.groups.begin(), run.groups.end(), [measure](const GroupTotal& a, const GroupTotal& b) {
            return a.totals.*measure > b.totals.*measure;
        });
    };
    if (limits.ranked) {
        if (limits.measure == 'M') descending(&ProfitTotals::margin);
        if (limits.measure == 'P') descending(&ProfitTotals::price);
        if (limits.measure == 'C') descending(&ProfitTotals::cost);
    } else if (limits.sortDetail == 'N') {
        std::stable_sort(run.groups.begin(), run.groups.end(), [](const GroupTotal& a, const GroupTotal& b) {
            return comparePadded(a.customerName, b.customerName) < 0;
        });
    }
    return run;
}

}  // namespace krv
