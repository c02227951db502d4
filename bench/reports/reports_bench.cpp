// The reports' data passes over the large bench company (bench_company.h), each next to
// hand-written SQLite C code computing the same figures on the same database in the same run,
// on a connection with the runtime's settings; paired rounds (paired_rounds.h). Ends with one
// line per report:
//   ratio reorder_data_pass X   (ours divided by raw SQLite over nine rounds; the goal is at most 2)
// and the listings' figures (listing_passes.h), the bill of materials' and item master
// listing's passes (bom_master_passes_bench.h) and the stock reports' passes
// (stock_passes_bench.h: valuation_data_pass, stock_status_data_pass) in paired rounds, and the
// seconds of a whole valuation and stock status run to PDF (report_run_bench.h),
// and exits 1 when a goal is missed.
//   bench_reports [COMPANY_FOLDER [valuation|stock|bom]]   (default: bench-company beside the
//   program; made once; "valuation" or "stock" runs only that report to PDF, "bom" only the
//   bill of materials' and item master listing's passes, for a profiler)
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/reports/bench_company.h"
#include "bench/reports/bom_master_passes_bench.h"
#include "bench/reports/listing_passes.h"
#include "bench/reports/report_run_bench.h"
#include "bench/reports/stock_passes_bench.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/stock/reorder_lines.h"

namespace {

struct Figures {
    long long lines = 0;
    krv::Decimal needed;   // the sum of the quantities needed
    bool operator==(const Figures& other) const { return lines == other.lines && needed == other.needed; }
};

// Every active item with a reorder point, as a format with no limits asks.
Figures oursReorder() {
    Figures figures;
    if (krv::forEachReorderLine({}, [&](const krv::ReorderLine& line) {
            ++figures.lines;
            figures.needed += line.needed;
            return true;
        }).failed())
        throw std::runtime_error(krv::threadError().text);
    return figures;
}

Figures rawReorder(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT OnHand, OnOrder, ReOrderLevel, Active, ItemID, Description, Unit, Category "
                           "FROM INMaster ORDER BY ItemID COLLATE KRV1252",
                           -1, &statement, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    auto decimal = [&](int column) {
        const unsigned char* text = sqlite3_column_text(statement, column);
        return text ? krv::Decimal::fromText(reinterpret_cast<const char*>(text)) : krv::Decimal();
    };
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const krv::Decimal level = decimal(2);
        if (level.isZero() || sqlite3_column_int(statement, 3) == 0) continue;
        const krv::Decimal needed = level - (decimal(0) + decimal(1));
        if (needed.sign() <= 0) continue;
        ++figures.lines;
        figures.needed += needed;
    }
    sqlite3_finalize(statement);
    return figures;
}

// One whole run of a stock report to PDF, said in seconds.
void runToPdf(krv::bench::StockReport report, const std::string& folder) {
    const krv::bench::ReportRun run = krv::bench::stockReportToPdf(folder, report);
    std::printf("%s of every item to PDF: %lld pages in %.2f s\n",
                report == krv::bench::StockReport::Valuation ? "valuation" : "stock status", run.pages, run.seconds);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1]
                                        : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string();
    krv::bench::useBenchCompany(folder);
    if (argc > 2 && (std::string(argv[2]) == "valuation" || std::string(argv[2]) == "stock")) {
        runToPdf(
            std::string(argv[2]) == "stock" ? krv::bench::StockReport::StockStatus : krv::bench::StockReport::Valuation,
            folder);
        return 0;
    }
    if (krv::openFiles({&INMaster, &INPrice, &INLoc, &INBin, &INItem, &INPurch}) != 0) return 2;
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);
    if (argc > 2 && std::string(argv[2]) == "bom") {
        std::vector<krv::bench::PairedRatio> passes;
        const bool agree = krv::bench::benchBomAndMasterPasses(db, folder, passes);
        sqlite3_close(db);
        for (const krv::bench::PairedRatio& figure : passes) figure.report();
        for (const krv::bench::PairedRatio& figure : passes) figure.ratioLine();
        const bool met = std::all_of(passes.begin(), passes.end(), [](const auto& figure) { return figure.met(); });
        return agree && met ? 0 : 1;
    }

    Figures ours, raw;
    krv::bench::PairedRatio reorder("reorder_data_pass", 2.0);
    for (int round = 0; round < 9; ++round)
        reorder.add(krv::bench::timed([&] { ours = oursReorder(); }), krv::bench::timed([&] { raw = rawReorder(db); }));
    std::vector<krv::bench::PairedRatio> listings;
    const bool listingsAgree = krv::bench::measureListingPasses(db, listings);
    const bool bomAgrees = krv::bench::benchBomAndMasterPasses(db, folder, listings);
    const bool stockAgrees = krv::bench::benchStockPasses(db, listings);
    sqlite3_close(db);
    if (!listingsAgree || !stockAgrees) return 1;
    runToPdf(krv::bench::StockReport::Valuation, folder);
    runToPdf(krv::bench::StockReport::StockStatus, folder);
    if (!(ours == raw)) {
        std::fprintf(stderr, "the reorder passes differ: %lld lines against %lld\n", ours.lines, raw.lines);
        return 1;
    }
    std::printf("reorder data pass: %lld lines\n", ours.lines);
    listings.insert(listings.begin(), reorder);
    for (const krv::bench::PairedRatio& figure : listings) figure.report();
    for (const krv::bench::PairedRatio& figure : listings) figure.ratioLine();
    return bomAgrees && std::all_of(listings.begin(), listings.end(), [](const auto& figure) { return figure.met(); })
               ? 0
               : 1;
}
