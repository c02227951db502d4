// The Inventory History's data pass over the large bench company (bench_company.h): every
// item's movements from the 1,000,000 posted ticket lines, next to hand-written SQLite C code
// computing the same rows and totals on the same database, in paired rounds. Ends with
//   ratio history_data_pass X   (ours divided by raw SQLite; the goal is at most 2)
// and exits 1 when the goal is missed or the two sides disagree.
//   bench_reports_history [COMPANY_FOLDER]   (default: bench-company beside the program)
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/reports/bench_company.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/history/history_lines.h"

namespace {

// Both sides fill these totals; equality leaves out largestItem, which only ours() sets.
struct Figures {
    long long items = 0;
    long long rows = 0;
    krv::Decimal quantity;
    krv::Decimal amount;
    std::size_t largestItem = 0;  // the most rows one item held
    bool operator==(const Figures& other) const {
        return items == other.items && rows == other.rows && quantity == other.quantity && amount == other.amount;
    }
};

// Every active item's pick tickets and adjustments, as a format with no limits asks.
Figures ours() {
    Figures figures;
    // Pick tickets and adjustments are both on, matching the raw query's TIK and INV sources.
    krv::HistoryPass pass({.pickTickets = true, .adjustments = true});
    // Called once per item; returning true keeps the pass going.
    const krv::ReadStatus read = pass.run([&](const krv::ItemHistory& item) {
        ++figures.items;
        std::size_t rows = 0;
        for (const auto& [location, place] : item.locations) {
            rows += place.rows.size();
            for (const krv::HistoryRow& row : place.rows) {
                figures.quantity += row.quantity;
                figures.amount += row.amount;
            }
        }
        figures.rows += static_cast<long long>(rows);
        // The most rows any one item held across all its locations; it is printed as the pass's
        // peak.
        figures.largestItem = std::max(figures.largestItem, rows);
        return true;
    });
    // A failed read throws its failure text.
    if (read.failed()) throw std::runtime_error(read.failure().text);
    return figures;
}

Figures raw(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement = nullptr;
    // The LEFT JOINs leave Posted or Active NULL when a line's ticket or item is missing;
    // sqlite3_column_int reads NULL as 0, so those lines are skipped below. Ordering by ItemID
    // keeps each item's lines together, so items are counted once each.
    if (sqlite3_prepare_v2(
            db,
            "SELECT d.ItemID, d.Source, d.Type, d.ExtQuantity, d.Quantity, d.NetSalesPrice, d.UnitCost, "
            "t.Posted, m.Active FROM INTkDet d "
            "LEFT JOIN INTicket t ON t.TicketID = d.TicketID "
            "LEFT JOIN INMaster m ON m.ItemID COLLATE KRV1252 = d.ItemID ORDER BY d.ItemID COLLATE KRV1252",
            -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    // A NULL column becomes an empty string.
    auto text = [&](int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    std::string item;
    bool itemListed = false;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const std::string source = text(1);
        if ((source != "TIK" && source != "INV") || sqlite3_column_int(statement, 7) == 0 ||
            sqlite3_column_int(statement, 8) == 0)
            continue;
        // itemListed makes the first kept row start an item whatever its id.
        if (text(0) != item || !itemListed) {
            item = text(0);
            itemListed = true;
            ++figures.items;
        }
        krv::Decimal quantity = krv::Decimal::fromText(text(3));
        const krv::Decimal ordered = krv::Decimal::fromText(text(4));
        // ExtQuantity falls back to Quantity when zero. A positive quantity takes a negative
        // Quantity's sign: ExtQuantity 5 with Quantity -5 gives -5.
        if (quantity.isZero()) quantity = ordered;
        if (quantity.sign() > 0 && ordered.sign() < 0) quantity = -quantity;
        const krv::Decimal value = krv::Decimal::fromText(text(5)).rounded(2);
        const std::string type = text(2);
        // "Add" lines add their quantity and amount; every other type subtracts them.
        const bool add = type == "Add";
        figures.quantity += add ? quantity : -quantity;
        figures.amount += add ? value : -value;
        ++figures.rows;
        // A "Location" line also yields a second row that adds the quantity back, priced at
        // UnitCost. For example, quantity 4 at cost 2.5 gives rows -4 and +4, amount -value then
        // +10.00, and 2 rows.
        if (type == "Location") {
            figures.quantity += quantity;
            figures.amount += krv::Decimal::fromDouble(quantity.toDouble() * sqlite3_column_double(statement, 6), 2);
            ++figures.rows;
        }
    }
    sqlite3_finalize(statement);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string();
    // The bench company is chosen before the record files are opened.
    krv::bench::useBenchCompany(folder);
    if (krv::openFiles(
            {&INTkDet, &INTicket, &INMaster, &INSerial, &APInv, &APVendor, &ARInv, &ARCust, &PODetail, &POMaster}) != 0)
        return 2;
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);

    krv::bench::PairedRatio history("history_data_pass", 2.0);
    Figures oursFigures, rawFigures;
    // Five rounds; each times ours, then raw, and only the last round's figures are compared.
    for (int round = 0; round < 5; ++round)
        history.add(krv::bench::timed([&] { oursFigures = ours(); }), krv::bench::timed([&] { rawFigures = raw(db); }));
    sqlite3_close(db);
    if (!(oursFigures == rawFigures)) {
        std::fprintf(stderr, "the history passes differ: %lld items, %lld rows, %s, %s against %lld, %lld, %s, %s\n",
                     oursFigures.items, oursFigures.rows, oursFigures.quantity.toString().c_str(),
                     oursFigures.amount.toString().c_str(), rawFigures.items, rawFigures.rows,
                     rawFigures.quantity.toString().c_str(), rawFigures.amount.toString().c_str());
        return 1;
    }
    std::printf("history data pass: %lld items, %lld rows, at most %zu rows held at once\n", oursFigures.items,
                oursFigures.rows, oursFigures.largestItem);
    history.report();
    history.ratioLine();
    // Exit 0 only when the ratio meets its goal of 2.
    return history.met() ? 0 : 1;
}
