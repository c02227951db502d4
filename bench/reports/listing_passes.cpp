/*
 * Measures two listing data passes against hand-written SQLite queries that compute the same
 * figures, in 15 paired rounds each with a goal of 2. Each pass has an "ours" function and a "raw"
 * function returning the same small struct of row counts, area counts or decimal sums. `measure`
 * times both sides in every round, compares their figures, and adds the pair of timings to a
 * PairedRatio. measureListingPasses appends one PairedRatio per pass to the caller's vector before
 * measuring into it, and stops at the first disagreement.
 */
#include "bench/reports/listing_passes.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "records/records.h"
#include "reports/listing/inventory_listing_rows.h"
#include "reports/listing/location_list_rows.h"

namespace krv::bench {
namespace {

// Rounds per pass; each round runs both sides once.
constexpr int rounds = 15;
constexpr double goal = 2.0;

struct LocationFigures {
    long long rows = 0;
    long long areas = 0;
    // Compared as a string, so both sides must end on the same row, in the same order.
    std::string last;   // the last row's location and area
    bool operator==(const LocationFigures&) const = default;
};

struct ItemFigures {
    long long rows = 0;
    Decimal quantity;
    Decimal price;
    bool operator==(const ItemFigures&) const = default;
};

LocationFigures oursLocations() {
    LocationFigures figures;
    LocationListRowQ rows;
    if (const ReadStatus read = gatherLocationRows({.withAreas = true}, rows); read.failed())
        throw std::runtime_error(read.failure().text);
    // Areas are counted among the gathered rows; every row, location or area, counts toward rows.
    for (const LocationListRow& row : rows) figures.areas += row.isArea() ? 1 : 0;
    figures.rows = static_cast<long long>(rows.size());
    // With no rows, last stays empty.
    if (!rows.empty()) figures.last = rows.back().locationId + "/" + rows.back().areaId;
    return figures;
}

// The same rows by hand: each location, then its areas, in id order.
LocationFigures rawLocations(sqlite3* db) {
    LocationFigures figures;
    sqlite3_stmt* statement = prepared(db,
                                       "SELECT l.LocationID, substr(l.Description, 1, 30), b.BinID, b.Description "
                                       "FROM INLoc l LEFT JOIN INBin b ON b.LocationID COLLATE KRV1252 = l.LocationID "
                                       "ORDER BY l.LocationID COLLATE KRV1252, b.BinID COLLATE KRV1252");
    std::string previous;
    std::string location, area;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        location = columnText(statement, 0);
        // The zero-rows test starts the first location; after that, a change of id starts the next
        // one, and its area is cleared.
        if (figures.rows == 0 || location != previous) {
            ++figures.rows;
            previous = location;
            area.clear();
        }
        if (sqlite3_column_type(statement, 2) != SQLITE_NULL) {
            area = columnText(statement, 2);
            ++figures.rows;
            ++figures.areas;
        }
    }
    sqlite3_finalize(statement);
    // location and area still hold the last result row's values.
    figures.last = location + "/" + area;
    return figures;
}

ItemFigures oursItems() {
    ItemFigures figures;
    InventoryListingRows rows;
    // A nonzero code from either filter("") or set() is treated as failure.
    if (rows.filter("") != 0 || rows.set() != 0) throw std::runtime_error("the inventory listing's view");
    while (rows.next() == 0) {
        ++figures.rows;
        figures.quantity += INM.Quantity.get();
        figures.price += INP.Price.get();
    }
    return figures;
}

// Each item-price pair is one row, so an item's quantity is added once per price row; an item with
// no prices gives one row with a NULL price, which adds a default Decimal.
ItemFigures rawItems(sqlite3* db) {
    ItemFigures figures;
    sqlite3_stmt* statement =
        prepared(db,
                 "SELECT m.ItemID, m.Description, m.Quantity, p.Price FROM INMaster m "
                 "LEFT JOIN INPrice p ON p.ItemID COLLATE KRV1252 = m.ItemID ORDER BY m.rowid, p.rowid");
    auto decimal = [&](int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? Decimal::fromText(reinterpret_cast<const char*>(value)) : Decimal();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        ++figures.rows;
        figures.quantity += decimal(2);
        figures.price += decimal(3);
    }
    sqlite3_finalize(statement);
    return figures;
}

// Paired rounds of `ours` against `raw`; false (said on stderr) when their figures differ.
template <class Ours, class Raw>
bool measure(PairedRatio& figure, const char* name, Ours ours, Raw raw) {
    for (int round = 0; round < rounds; ++round) {
        // Fresh figures each round; decltype lets one template serve both figure structs.
        decltype(ours()) oursFigures, rawFigures;
        const Timing oursTime = timed([&] { oursFigures = ours(); });
        const Timing rawTime = timed([&] { rawFigures = raw(); });
        // On a mismatch the round's timings are not added, and no further rounds run.
        if (!(oursFigures == rawFigures)) {
            std::fprintf(stderr, "the %s passes differ: %lld rows against %lld\n", name,
                         static_cast<long long>(oursFigures.rows), static_cast<long long>(rawFigures.rows));
            return false;
        }
        figure.add(oursTime, rawTime);
    }
    return true;
}

}  // namespace

bool measureListingPasses(sqlite3* db, std::vector<PairedRatio>& figures) {
    // The ratio is appended before it is measured, so back() is the one being filled; the second
    // emplace_back comes only after the first measure has finished with it.
    figures.emplace_back("location_listing_data_pass", goal);
    if (!measure(figures.back(), "location listing", oursLocations, [db] { return rawLocations(db); })) return false;
    figures.emplace_back("inventory_listing_data_pass", goal);
    return measure(figures.back(), "inventory listing", oursItems, [db] { return rawItems(db); });
}

}  // namespace krv::bench
