// The price listings' data passes over the large bench company (bench_company.h), each next
// to hand-written SQLite C code computing the same figures on the same database, in paired
// rounds: the Purchase Information Listing reading every item with its vendor lines and
// their vendors, and the Complete Item Price Listing reading every sales price with its
// item. The first run gives the company vendors and vendor lines of its own (a few of vendors
// not on file, a few repeating a vendor). Ends with
//   ratio purchase_listing_data_pass X
//   ratio price_listing_data_pass Y     (ours divided by raw SQLite; the goal of each is at most 2)
// and exits 1 when a goal is missed or the two sides of a pass disagree.
//   bench_reports_prices [COMPANY_FOLDER]   (default: bench-company beside the program)
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "bench/reports/bench_company.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/pricelist/price_entries.h"
#include "reports/purchaselist/purchase_rows.h"

namespace {

using krv::bench::columnText;
using krv::bench::prepared;

constexpr int rounds = 7;
constexpr double goal = 2.0;
constexpr std::uint32_t firstVendor = 1001;
constexpr std::uint32_t vendors = 300;
constexpr const char* madeMark = "bench-vendor-lines.done";

struct Figures {
    long long items = 0;
    long long rows = 0;
    long long unnamed = 0;  // rows of a vendor not on file
    krv::Decimal prices;
    krv::Decimal minimums;
    bool operator==(const Figures&) const = default;
};

void check(int code) {
    if (code != 0) throw std::runtime_error("bench vendor lines: " + krv::threadError().text);
}

// Vendors 1001 to 1300 of their own and, for the items in turn, none to three vendor lines
// of vendors up to 1320 (the last twenty not on file); every eleventh item lists its first
// vendor twice. The rows other benchmarks add stay as they are.
void addVendorLines(const std::string& folder) {
    const std::filesystem::path mark = std::filesystem::path(folder) / madeMark;
    if (std::filesystem::exists(mark)) return;
    std::fprintf(stderr, "giving the bench company vendor lines (once)\n");
    std::vector<std::string> items;
    INMaster.clear();
    check(INMaster.set(INMasterRecord::KeyItemID));
    while (INMaster.next() == 0) items.push_back(INM.ItemID.clipped());
    krv::clearError();
    check(krv::inWriteTransaction({&INVendor, &APVendor}, [&] {
        for (std::uint32_t id = firstVendor; id < firstVendor + vendors; ++id) {
            APVendor.clear();
            APV.VendorID = id;
            APV.VendorName = "Bench supplier " + std::to_string(id);
            check(APVendor.add());
        }
        for (std::size_t n = 0; n < items.size(); ++n) {
            const int count = static_cast<int>(n % 4) + (n % 11 == 0 ? 1 : 0);
            for (int line = 0; line < count; ++line) {
                INVendor.clear();
                INV.ItemID = items[n];
                const std::size_t spread = line == 3 ? 0 : static_cast<std::size_t>(line) * 13;
                INV.VendorID = firstVendor + static_cast<std::uint32_t>((n * 7 + spread) % (vendors + 20));
                INV.Priority = static_cast<std::uint8_t>((n + static_cast<std::size_t>(line)) % 5);
                INV.Catalog = "C" + std::to_string(n * 10 + static_cast<std::size_t>(line));
                INV.PurchaseUnit = "CASES";
                INV.Price = krv::Decimal::fromText(std::to_string(n % 500) + "." + std::to_string(1005 + line));
                INV.MinimumOrder = krv::Decimal(static_cast<long long>(line + 1));
                check(INVendor.add());
            }
        }
        return 0;
    }));
    std::ofstream(mark) << "made\n";
}

krv::Decimal decimal(sqlite3_stmt* statement, int column) {
    return krv::Decimal::fromText(columnText(statement, column));
}

// Every active item with its purchase rows, as a format with no limits asks.
Figures oursPurchases() {
    Figures figures;
    const krv::ReadStatus read = krv::forEachPurchaseItem({}, [&](const krv::PurchaseRowQ& rows) {
        ++figures.items;
        for (const krv::PurchaseRow& row : rows) {
            ++figures.rows;
            figures.unnamed += row.vendorName == krv::noVendorRecord ? 1 : 0;
            figures.prices += row.price;
            figures.minimums += row.minimumOrder;
        }
        return true;
    });
    if (read.failed()) throw std::runtime_error(read.failure().text);
    return figures;
}

Figures rawPurchases(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement =
        prepared(db,
                 "SELECT m.ItemID, m.DefaultPurchasePrice, v.VendorID, v.Price, v.MinimumOrder, a.VendorID "
                 "FROM INMaster m LEFT JOIN INVendor v ON v.ItemID COLLATE KRV1252 = m.ItemID "
                 "LEFT JOIN APVendor a ON a.VendorID = v.VendorID WHERE m.Active <> 0 ORDER BY m.ItemID COLLATE "
                 "KRV1252, v.rowid");
    std::string item;
    std::set<long long> listed;  // the item's vendors so far; the default price is vendor 0
    bool started = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (!started || columnText(statement, 0) != item) {
            started = true;
            item = columnText(statement, 0);
            ++figures.items;
            listed.clear();
            const krv::Decimal fallback = decimal(statement, 1);
            if (!fallback.isZero()) {
                listed.insert(0);
                ++figures.rows;
                figures.prices += fallback.rounded(2);
            }
        }
        if (sqlite3_column_type(statement, 2) == SQLITE_NULL) continue;
        if (!listed.insert(sqlite3_column_int64(statement, 2)).second) continue;
        ++figures.rows;
        figures.unnamed += sqlite3_column_type(statement, 5) == SQLITE_NULL && sqlite3_column_int64(statement, 2) != 0;
        figures.prices += decimal(statement, 3).rounded(2);
        figures.minimums += decimal(statement, 4).rounded(2);
    }
    sqlite3_finalize(statement);
    return figures;
}

// Every sales price of an active item, or of an item not on file.
Figures oursPrices() {
    Figures figures;
    std::string item;
    krv::PriceEntryQ entries;
    if (const krv::ReadStatus read = krv::gatherPriceEntries({}, entries); read.failed())
        throw std::runtime_error(read.failure().text);
    for (const krv::PriceEntry& entry : entries) {
        if (figures.rows == 0 || entry.itemId != item) ++figures.items;
        item = entry.itemId;
        ++figures.rows;
        figures.unnamed += entry.description == krv::noItemRecord ? 1 : 0;
        figures.prices += entry.price;
    }
    return figures;
}

Figures rawPrices(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement = prepared(
        db,
        "SELECT p.ItemID, p.Level, p.Price, m.Active, m.ItemID FROM INPrice p "
        "LEFT JOIN INMaster m ON m.ItemID COLLATE KRV1252 = p.ItemID ORDER BY p.ItemID COLLATE KRV1252, p.rowid");
    std::set<std::pair<std::string, int>> listed;
    std::string item;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const bool found = sqlite3_column_type(statement, 4) != SQLITE_NULL;
        if (found && sqlite3_column_int(statement, 3) == 0) continue;
        if (!listed.emplace(columnText(statement, 0), sqlite3_column_int(statement, 1)).second) continue;
        if (figures.rows == 0 || columnText(statement, 0) != item) ++figures.items;
        item = columnText(statement, 0);
        ++figures.rows;
        figures.unnamed += found ? 0 : 1;
        figures.prices += decimal(statement, 2).rounded(2);
    }
    sqlite3_finalize(statement);
    return figures;
}

template <class Ours, class Raw>
bool measure(krv::bench::PairedRatio& figure, const char* name, Ours ours, Raw raw) {
    Figures oursFigures, rawFigures;
    for (int round = 0; round < rounds; ++round) {
        figure.add(krv::bench::timed([&] { oursFigures = ours(); }), krv::bench::timed([&] { rawFigures = raw(); }));
        if (!(oursFigures == rawFigures)) {
            std::fprintf(stderr, "the %s passes differ: %lld items, %lld rows, %s against %lld, %lld, %s\n", name,
                         oursFigures.items, oursFigures.rows, oursFigures.prices.toString().c_str(), rawFigures.items,
                         rawFigures.rows, rawFigures.prices.toString().c_str());
            return false;
        }
    }
    std::printf("%s: %lld items, %lld rows (%lld without their record)\n", name, oursFigures.items, oursFigures.rows,
                oursFigures.unnamed);
    return true;
}

// Runs the two passes over the company in `folder`: 0 when both meet their goals.
int run(const std::string& folder) {
    krv::bench::useBenchCompany(folder);
    if (krv::openFiles({&INMaster, &INPrice, &INVendor, &APVendor}) != 0) return 2;
    addVendorLines(folder);
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);

    krv::bench::PairedRatio purchases("purchase_listing_data_pass", goal);
    krv::bench::PairedRatio prices("price_listing_data_pass", goal);
    const bool agree = measure(purchases, "purchase listing", oursPurchases, [db] { return rawPurchases(db); }) &&
                       measure(prices, "price listing", oursPrices, [db] { return rawPrices(db); });
    sqlite3_close(db);
    if (!agree) return 1;
    purchases.report();
    prices.report();
    purchases.ratioLine();
    prices.ratioLine();
    return purchases.met() && prices.met() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
