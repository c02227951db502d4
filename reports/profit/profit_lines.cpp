#include "reports/profit/profit_lines.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "frame/row_lookup.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/key_order.h"
#include "platform/runtime/data/view.h"
#include "records/records.h"
#include "reports/profit/estimated_sale_cost.h"

namespace krv {
namespace {

constexpr const char* saleFields =
    "ARI:InvoiceID,ARI:FiscalPeriod,ARI:CustomerID,ARI:InvoiceNo,ARI:InvoiceDate,ARD:InvoiceID,ARD:ItemID,"
    "ARD:Quantity,ARD:UnitPrice,ARD:ExtendedPrice,ARD:TextFlag,ARD:InventoryFlag,ARD:UnitCost,"
    "ARC:CustomerName,ARC:PriceLevel";

bool invoicePasses(const ProfitLimits& limits) {
    return limits.dates.contains(static_cast<std::uint32_t>(ARI.InvoiceDate.get())) &&
           limits.periods.contains(ARI.FiscalPeriod.get());
}

bool lineSellsInRange(const ProfitLimits& limits) {
    return ARD.InventoryFlag.value != 0 && ARD.TextFlag.value == 0 && limits.items.contains(ARD.ItemID.view());
}

bool itemCounts(const ProfitLimits& limits) {
    // An item no longer on file is not known to be inactive: its sales still count.
    return limits.withInactive || INM.ItemID.blank() || INM.Active.value != 0;
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Looks texts up by a view, without making a string of each.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

// The fields of an item that its sale lines read: put back in INM for each line, as a join
// would deliver them.
struct ItemFields {
    decltype(INMasterRecord::ItemID) id;  // blank when the item is not on file
    decltype(INMasterRecord::Active) active;
    decltype(INMasterRecord::AverageCost) averageCost;
    decltype(INMasterRecord::StandardCost) standardCost;
    decltype(INMasterRecord::LastCost) lastCost;

    static ItemFields ofBuffer() { return {INM.ItemID, INM.Active, INM.AverageCost, INM.StandardCost, INM.LastCost}; }
    void toBuffer() const {
        INM.ItemID = id;
        INM.Active = active;
        INM.AverageCost = averageCost;
        INM.StandardCost = standardCost;
        INM.LastCost = lastCost;
    }
};

// An item read for the lines of the pass.
struct ItemRead {
    ItemFields fields;
    std::string description;
    std::optional<std::uint32_t> place = {};  // among the items of the lines taken
};

// Takes the rows of the sales view into SaleLines as they are read: each invoice and customer
// once, each item read once by its id (the same few items sell on many lines, so a join would
// read them again for each line), a small line for each sale line, and the item's and
// customer's totals.
class SaleGathering {
public:
    SaleGathering(SaleLines& sales, std::optional<CostingMethod> costingMethod)
        : sales_(sales), costingMethod_(costingMethod) {}

    // The invoice in ARI (with its customer in ARC) is read next.
    void startInvoice() { invoiceTaken_ = false; }

    // Puts the fields of the item of the line in ARD into INM, read the first time it is met
    // (cleared when it is not on file); false when it could not be read (`status` says why).
    bool readItem(ReadStatus& status) {
        const std::string_view id = withoutTrailingBlanks(ARD.ItemID.view());
        if (const auto found = itemsRead_.find(id); found != itemsRead_.end()) {
            item_ = &found->second;
            item_->fields.toBuffer();
            return true;
        }
        INMaster.clear();
        INM.ItemID = id;
        if (!lookUp(INMaster, INMasterRecord::KeyItemID, status) && status.failed()) return false;
        item_ = &itemsRead_.emplace(std::string(id), ItemRead{ItemFields::ofBuffer(), INM.Description.clipped()})
                     .first->second;
        return true;
    }

    // Takes the sale line in ARD with its item's fields in INM.
    void takeLine() {
        if (!invoiceTaken_) takeInvoice();
        const SaleCost cost = EstimatedSaleCost(ARD.UnitCost.get(), costingMethod_, INM);
        const std::uint32_t item = itemPlace();
        if (cost.estimated) sales_.items[item].estimatedCost = cost.unitCost;
        const SaleLine& line = sales_.lines.emplace_back(SaleLine{.item = item,
                                                                  .invoice = invoice_,
                                                                  .quantity = ARD.Quantity,
                                                                  .pricePerUnit = ARD.UnitPrice,
                                                                  .price = ARD.ExtendedPrice,
                                                                  .ownUnitCost = ARD.UnitCost,
                                                                  .estimated = cost.estimated});
        const SaleFigures figures = sales_.figuresOf(line);
        sales_.items[item].totals.add(figures);
        sales_.customers[customer_].totals.add(figures);
    }

private:
    void takeInvoice() {
        const auto id = static_cast<std::uint32_t>(ARI.CustomerID.get());
        const auto [at, added] = customerNumbers_.try_emplace(id, static_cast<std::uint32_t>(sales_.customers.size()));
        if (added)
            sales_.customers.push_back(
                {.id = id, .name = ARC.CustomerName.clipped(), .priceLevel = ARC.PriceLevel.value});
        customer_ = at->second;
        invoice_ = static_cast<std::uint32_t>(sales_.invoices.size());
        sales_.invoices.push_back(
            {.number = ARI.InvoiceNo.clipped(), .date = ARI.InvoiceDate.get(), .customer = customer_});
        invoiceTaken_ = true;
    }

    std::uint32_t itemPlace() {
        if (!item_->place) {
            item_->place = static_cast<std::uint32_t>(sales_.items.size());
            sales_.items.push_back({.id = std::string(withoutTrailingBlanks(ARD.ItemID.view())),
                                    .description = item_->description,
                                    .estimatedCost = {},
                                    .totals = {}});
        }
        return *item_->place;
    }

    SaleLines& sales_;
    const std::optional<CostingMethod> costingMethod_;
    std::unordered_map<std::string, ItemRead, TextHash, std::equal_to<>> itemsRead_;
    ItemRead* item_ = nullptr;  // the item of the line read
    std::unordered_map<std::uint32_t, std::uint32_t> customerNumbers_;
    bool invoiceTaken_ = false;  // the invoice read has a line taken
    std::uint32_t invoice_ = 0;
    std::uint32_t customer_ = 0;
};

// Moves each line once, in place, to the place `from` gives it: from[place] is the line that
// belongs there.
void permute(std::vector<SaleLine>& lines, std::vector<std::uint32_t> from) {
    for (std::uint32_t start = 0; start < lines.size(); ++start) {
        if (from[start] == start) continue;
        const SaleLine held = lines[start];
        std::uint32_t at = start;
        for (; from[at] != start; at = std::exchange(from[at], at)) lines[at] = lines[from[at]];
        lines[at] = held;
        from[at] = at;
    }
}

// The groups of a run: each item's (by item) or customer's, named by its place among them.
class SaleGroups {
public:
    SaleGroups(const SaleLines& sales, bool byItem) : sales_(sales), byItem_(byItem) {}

    std::uint32_t count() const {
        return static_cast<std::uint32_t>(byItem_ ? sales_.items.size() : sales_.customers.size());
    }
    std::uint32_t of(const SaleLine& line) const { return byItem_ ? line.item : sales_.invoiceOf(line).customer; }
    const ProfitTotals& totals(std::uint32_t group) const {
        return byItem_ ? sales_.items[group].totals : sales_.customers[group].totals;
    }

    GroupTotal total(std::uint32_t group) const {
        if (!byItem_) {
            const SaleCustomer& customer = sales_.customers[group];
            return {.customerId = customer.id, .customerName = customer.name, .totals = customer.totals};
        }
        const SaleItem& item = sales_.items[group];
        return {.itemId = item.id, .itemDescription = item.description, .totals = item.totals};
    }

    // The groups in the order they print: by id, then by name or ranked as `limits` ask.
    std::vector<std::uint32_t> printOrder(const ProfitLimits& limits) const {
        std::vector<std::uint32_t> order(count());
        std::iota(order.begin(), order.end(), std::uint32_t{0});
        auto orderBy = [&order](auto before) { std::stable_sort(order.begin(), order.end(), before); };
        if (byItem_) {
            orderBy([this](std::uint32_t a, std::uint32_t b) {
                return compareKeyText(sales_.items[a].id, sales_.items[b].id) < 0;
            });
        } else {
            orderBy(
                [this](std::uint32_t a, std::uint32_t b) { return sales_.customers[a].id < sales_.customers[b].id; });
        }
        auto descending = [&](Decimal ProfitTotals::*measure) {
            orderBy(
                [this, measure](std::uint32_t a, std::uint32_t b) { return totals(a).*measure > totals(b).*measure; });
        };
        if (limits.ranked) {
            if (limits.measure == 'M') descending(&ProfitTotals::margin);
            if (limits.measure == 'P') descending(&ProfitTotals::price);
            if (limits.measure == 'C') descending(&ProfitTotals::cost);
        } else if (limits.sortDetail == 'N') {
            orderBy([this](std::uint32_t a, std::uint32_t b) {
                return compareKeyText(sales_.customers[a].name, sales_.customers[b].name) < 0;
            });
        }
        return order;
    }

private:
    const SaleLines& sales_;
    const bool byItem_;
};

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

void ProfitTotals::add(const SaleFigures& line) {
    price += line.price;
    cost += line.cost;
    margin += line.margin;
    estimated = estimated || line.estimated;
}

void ProfitTotals::add(const ProfitTotals& totals) {
    price += totals.price;
    cost += totals.cost;
    margin += totals.margin;
    estimated = estimated || totals.estimated;
}

SaleFigures SaleLines::figuresOf(const SaleLine& line) const {
    SaleFigures figures{.quantity = line.quantity.get(),
                        .pricePerUnit = line.pricePerUnit.get(),
                        .price = line.price.get(),
                        .costPerUnit = line.estimated ? itemOf(line).estimatedCost : line.ownUnitCost.get(),
                        .estimated = line.estimated};
    figures.cost = (figures.costPerUnit * figures.quantity).rounded(2);
    figures.margin = figures.price - figures.cost;
    return figures;
}

ReadStatus gatherSaleLines(const ProfitLimits& limits, std::optional<CostingMethod> costingMethod, SaleLines& sales,
                           const std::function<bool(long long, long long)>& progress) {
    // Room for every line and invoice on file, so that none is moved while they are gathered:
    // room that is never filled takes no memory.
    const long long invoices = std::max(ARInv.records(), 0LL);
    sales = {};
    sales.lines.reserve(static_cast<std::size_t>(std::max(ARDetail.records(), 0LL)));
    sales.invoices.reserve(static_cast<std::size_t>(invoices));
    // The invoices with their lines and customers, by customer when a customer range drives
    // the walk, else by invoice.
    View view(ARInv);
    ReadStatus status;
    if (!status.took(view.join(ARDetail, ARDetailRecord::KeyInvoiceID, {"ARI:InvoiceID"}, JoinKind::Inner)) ||
        !status.took(view.join(ARCust, ARCustRecord::KeyCustomerID, {"ARI:CustomerID"})) ||
        !status.took(view.orderBy(limits.customersSelected ? ARInvRecord::KeyCustomerID : ARInvRecord::KeyInvoiceID)) ||
        !status.took(view.fields(saleFields)))
        return status;
    ARInv.clear();
    ARI.CustomerID = static_cast<std::int32_t>(limits.customersSelected ? limits.customers.from() : 0);
    if (!status.took(limits.customersSelected ? view.setFromBuffers(1) : view.set())) return status;
    SaleGathering gathering(sales, costingMethod);
    long long read = 0;
    std::int32_t invoice = 0;
    bool invoicePassed = false;
    while (status.took(view.next())) {
        if (read == 0 || ARI.InvoiceID.get() != invoice) {
            invoice = ARI.InvoiceID.get();
            ++read;
            if (progress && !progress(read, invoices)) break;
            if (limits.customersSelected &&
                !limits.customers.contains(static_cast<std::uint32_t>(ARI.CustomerID.get())))
                break;  // past the last customer of the range
            invoicePassed = invoicePasses(limits);
            gathering.startInvoice();
        }
        if (!invoicePassed || !lineSellsInRange(limits)) continue;
        if (!gathering.readItem(status)) return status;
        if (itemCounts(limits)) gathering.takeLine();
    }
    if (!status.failed()) clearError();  // the end of the invoices
    return status;
}

ProfitRun groupSaleLines(SaleLines sales, const ProfitLimits& limits) {
    const SaleGroups groups(sales, limits.byItem());
    std::vector<std::uint32_t> count(groups.count());
    for (const SaleLine& line : sales.lines) ++count[groups.of(line)];
    // The groups in print order, each with the next places for its lines.
    ProfitRun run;
    run.groups.reserve(groups.count());
    std::vector<std::uint32_t> next(groups.count());
    std::uint32_t place = 0;
    for (std::uint32_t group : groups.printOrder(limits)) {
        next[group] = place;
        place += count[group];
        GroupTotal& total = run.groups.emplace_back(groups.total(group));
        total.first = next[group];
        total.end = place;
        run.grand.add(total.totals);
    }
    // The lines into their groups' places, each group's in the order they were gathered.
    std::vector<std::uint32_t> from(sales.lines.size());
    for (std::uint32_t n = 0; n < sales.lines.size(); ++n) from[next[groups.of(sales.lines[n])]++] = n;
    permute(sales.lines, std::move(from));
    run.sales = std::move(sales);
    return run;
}

}  // namespace krv
