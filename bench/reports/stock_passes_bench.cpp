/*
 * Times two stock report data passes against hand-written SQLite code over the same database and
 * checks that both sides agree. `benchStockPasses` hands each pass to `pair`, which runs `rounds`
 * timed rounds of ours then raw, compares the last round's `Figures` (row count and exact total),
 * and adds the ratio to `figures` only when they match. `rawValuation` rebuilds per-item average
 * costs from the lots with `ValuationAverage`, keeps the active items, then values each stock row
 * with a nonzero quantity. `rawStockStatus` joins stock rows to the item master and drops inactive
 * items.
 */
#include "bench/reports/stock_passes_bench.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "reports/stock/stock_status_lines.h"
#include "reports/stock/valuation_lines.h"

namespace krv::bench {
namespace {

// Every round overwrites the figures, so only the last round's figures are compared.
constexpr int rounds = 7;

struct Figures {
    long long rows = 0;
    Decimal total;   // the sum of the values (valuation) or of the quantities on hand (stock status)
    // Both the count and the exact decimal total must match for two passes to agree.
    bool operator==(const Figures& other) const { return rows == other.rows && total == other.total; }
};

// One prepared statement, stepped row by row.
class Rows {
public:
    Rows(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Rows() { sqlite3_finalize(statement_); }
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    // Any step result other than a row, whether done or an error, ends the caller's loop.
    bool next() { return sqlite3_step(statement_) == SQLITE_ROW; }
    std::string text(int column) const {
        const unsigned char* value = sqlite3_column_text(statement_, column);
        // A NULL column reads as empty text, which `rawStockStatus` uses to tell a stock row with
        // no master record.
        return value ? reinterpret_cast<const char*>(value) : "";
    }
    Decimal decimal(int column) const { return Decimal::fromText(text(column)); }
    double real(int column) const { return sqlite3_column_double(statement_, column); }
    int integer(int column) const { return sqlite3_column_int(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
};

Figures oursValuation() {
    Figures figures;
    std::vector<ValuationRow> rows;
    // A failed pass throws with the thread's error text, which ends the bench.
    if (valuationRows({}, rows).failed()) throw std::runtime_error(threadError().text);
    for (const ValuationRow& row : rows) {
        ++figures.rows;
        figures.total += row.value;
    }
    return figures;
}

// The valuation's average cost of one item, summed lot by lot as the lots are read: a lot
// with no quantity, some used and its flag set is left out; the stored remaining quantity
// counts unless it is 0; the value is rounded to cents after every lot.
class ValuationAverage {
public:
    // Example: quantity 10, used 4, remaining 0, unit cost 2.5 leaves 6 and adds 15.00. A lot with
    // quantity 0, used 3 and flag 1 adds nothing.
    void addLot(const Decimal& quantity, const Decimal& used, const Decimal& remaining, double unitCost, int flag) {
        if (quantity.isZero() && !used.isZero() && flag != 0) return;
        const Decimal left = remaining.isZero() ? quantity - used : remaining;
        quantity_ += left;
        // The sum goes through double and is rounded to two places after each lot, so the order of
        // lots can change the cents.
        value_ = Decimal::fromDouble(left.toDouble() * unitCost + value_.toDouble(), 2);
    }
    // No quantity gives a zero average. Example: 6 left and a value of 15.00 give 2.5000.
    Decimal average() const { return quantity_.isZero() ? Decimal() : (value_ / quantity_).rounded(4); }

private:
    Decimal quantity_, value_;
};

// The same rule over the same rows, read with plain statements.
Figures rawValuation(sqlite3* db) {
    std::unordered_map<std::string, Decimal> averages;
    {
        Rows lots(db,
                  "SELECT ItemID, Quantity, QuantityUsed, QuantityRemaining, UnitCost, LotFlag FROM INPurch "
                  "ORDER BY ItemID COLLATE KRV1252");
        std::string item;
        std::optional<ValuationAverage> itemCost;
        auto cost = [&] {
            // `emplace` keeps the first average if an item's lots come in two separate runs.
            if (itemCost) averages.emplace(item, itemCost->average());
            itemCost.reset();
        };
        while (lots.next()) {
            std::string id = lots.text(0);
            if (id != item) {
                cost();
                item = std::move(id);
            }
            if (!itemCost) itemCost.emplace();
            itemCost->addLot(lots.decimal(1), lots.decimal(2), lots.decimal(3), lots.real(4), lots.integer(5));
        }
        // Flushes the last item, which no change of id ever closes.
        cost();
    }
    std::unordered_map<std::string, Decimal> costs;   // the active items, at their averages
    {
        Rows items(db, "SELECT ItemID FROM INMaster WHERE Active <> 0");
        while (items.next()) {
            const auto found = averages.find(items.text(0));
            // Active items with no lots cost zero rather than being left out.
            costs.emplace(items.text(0), found == averages.end() ? Decimal() : found->second);
        }
    }
    // Holds every master item, active or not, so the stock loop can tell an inactive item from one
    // with no record.
    std::unordered_set<std::string> known;
    {
        Rows items(db, "SELECT ItemID FROM INMaster");
        while (items.next()) known.insert(items.text(0));
    }
    struct Row {
        std::string item, location;
        Decimal value;
    };
    std::vector<Row> rows;
    Rows stock(db, "SELECT ItemID, LocationID, QuantityOnHand FROM INItem ORDER BY ItemID COLLATE KRV1252");
    while (stock.next()) {
        const Decimal onHand = stock.decimal(2);
        if (onHand.isZero()) continue;
        const std::string item = stock.text(0);
        const auto cost = costs.find(item);
        // Only inactive items are skipped. Items with no master record stay in at zero cost.
        if (cost == costs.end() && known.contains(item)) continue;   // inactive
        const Decimal average = cost == costs.end() ? Decimal() : cost->second;
        // Each row is rounded to cents on its own. Example: an average of 2.5 times 7 on hand
        // gives 17.50.
        rows.push_back({item, stock.text(1), (average * onHand).rounded(2)});
    }
    // Orders by item then location by byte value. Rows that tie keep the order they were read in.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.item != b.item ? a.item < b.item : a.location < b.location;
    });
    Figures figures;
    for (const Row& row : rows) {
        ++figures.rows;
        figures.total += row.value;
    }
    return figures;
}

Figures oursStockStatus() {
    Figures figures;
    std::vector<StockStatusRow> rows;
    if (stockStatusRows({}, rows).failed()) throw std::runtime_error(threadError().text);
    for (const StockStatusRow& row : rows) {
        ++figures.rows;
        figures.total += row.onHand;
    }
    return figures;
}

Figures rawStockStatus(sqlite3* db) {
    struct Row {
        std::string item, location, description;
        Decimal onHand, onOrder;
    };
    std::vector<Row> rows;
    Rows stock(
        db,
        "SELECT i.ItemID, i.LocationID, m.ItemID, m.Description, i.QuantityOnHand, m.OnOrder, m.Active "
        "FROM INItem i LEFT JOIN INMaster m ON m.ItemID COLLATE KRV1252 = i.ItemID ORDER BY i.ItemID COLLATE KRV1252");
    while (stock.next()) {
        // The LEFT JOIN's master id is NULL, and so empty text, when the item has no master
        // record.
        const bool found = !stock.text(2).empty();
        // Inactive master items are dropped. Unmatched items are kept under `noMasterRecord`.
        if (found && stock.integer(6) == 0) continue;
        rows.push_back({stock.text(0), stock.text(1), found ? stock.text(3) : noMasterRecord, stock.decimal(4),
                        stock.decimal(5)});
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.item != b.item ? a.item < b.item : a.location < b.location;
    });
    Figures figures;
    for (const Row& row : rows) {
        ++figures.rows;
        figures.total += row.onHand;
    }
    return figures;
}

// Paired rounds of `ours` against `raw`; false when their figures differ.
template <class Ours, class Raw>
bool pair(PairedRatio ratio, Ours ours, Raw raw, std::vector<PairedRatio>& figures) {
    const std::string name = ratio.name();
    Figures oursFigures, rawFigures;
    // Each round times ours first and then raw, inside a single ratio sample.
    for (int round = 0; round < rounds; ++round)
        ratio.add(timed([&] { oursFigures = ours(); }), timed([&] { rawFigures = raw(); }));
    // A mismatch prints both sides on stderr and adds no ratio for this pass.
    if (!(oursFigures == rawFigures)) {
        std::fprintf(stderr, "%s: ours %lld rows, %s; raw SQLite %lld rows, %s\n", name.c_str(), oursFigures.rows,
                     oursFigures.total.toString().c_str(), rawFigures.rows, rawFigures.total.toString().c_str());
        return false;
    }
    std::printf("%s: %lld rows, total %s\n", name.c_str(), oursFigures.rows, oursFigures.total.toString().c_str());
    figures.push_back(ratio);
    return true;
}

}  // namespace

bool benchStockPasses(sqlite3* db, std::vector<PairedRatio>& figures) {
    // The valuation reads on three threads of its own, the reference on one.
    const bool valuation = pair(
        PairedRatio("valuation_data_pass", 2.0, Judged::onProcessorTime), oursValuation,
        [db] { return rawValuation(db); }, figures);
    // This is a separate statement, so the stock status is still measured and reported when the
    // valuation disagrees.
    const bool stockStatus = pair(
        PairedRatio("stock_status_data_pass", 2.0), oursStockStatus, [db] { return rawStockStatus(db); }, figures);
    return valuation && stockStatus;
}

}  // namespace krv::bench
