// The data passes of the Inventory Profitability and the Inventory Ranking Report over the
// large bench company (bench_company.h), each next to hand-written SQLite C code computing
// the same figures on the same database, in paired rounds. The company gets what these
// reports read besides, once: customers, an invoice for each group of receivables lines, and
// 20,000 posted tickets of 5 receivables lines each. Ends with
//   ratio profit_data_pass X
//   ratio ranking_data_pass X   (ours divided by raw SQLite; the goal is at most 2 each)
// and exits 1 when a goal is missed or the two sides of a pass disagree.
//   bench_reports_profit_ranking [COMPANY_FOLDER]   (default: bench-company beside the program)
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/reports/bench_company.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/profit/profit_lines.h"
#include "reports/ranking/ranking_lines.h"

namespace {

using krv::Decimal;

// These marker files sit in the company folder. addSalesRows and addSalePrices return at once when
// their marker exists, so the extra rows are written only on the first run.
constexpr const char* salesMark = "bench-sales.done";
constexpr const char* salePricesMark = "bench-sale-prices.done";
constexpr int customers = 500;
constexpr int invoices = 40000;  // the bench company's receivables lines name invoices 1 to 40,000
constexpr int saleTickets = 20000;
constexpr int linesPerSaleTicket = 5;

// The bench company's item ids.
std::string itemId(int n) {
    char id[16];
    // Every 97th number gets the lowercase prefix: 194 gives "it00194" and 195 gives "IT00195".
    // The buffer holds the prefix, five digits and the terminator for the numbers 0 to 9,999 used
    // here.
    std::snprintf(id, sizeof id, n % 97 == 0 ? "it%05d" : "IT%05d", n);
    return id;
}

// Turns a nonzero status from the record layer into an exception. main catches it, prints the
// message and exits with 2.
void check(int code) {
    if (code != 0) throw std::runtime_error("cannot write the sales rows: code " + std::to_string(code));
}

// The rows the two reports read besides the bench company's own, added once.
void addSalesRows(const std::string& folder) {
    // The marker is written only after check has passed on the transaction, so a run that fails
    // partway leaves no marker and the next run adds the rows again.
    if (std::filesystem::exists(std::filesystem::path(folder) / salesMark)) return;
    check(krv::openFiles({&ARCust, &ARInv, &INTicket, &INTkDet}));
    std::fprintf(stderr, "adding the sales rows to the bench company (once)\n");
    // Each nonzero code from add is returned from the lambda at once, which ends the transaction
    // with that code and makes check throw.
    check(krv::inWriteTransaction({&ARCust, &ARInv, &INTicket, &INTkDet}, [] {
        for (int c = 1; c <= customers; ++c) {
            ARCust.clear();
            ARC.CustomerID = c;
            ARC.CustomerName = "Customer " + std::to_string(c);
            // PriceLevel cycles 2, 3, 1: customer 1 gets level 2, customer 2 gets 3 and customer 3
            // gets 1.
            ARC.PriceLevel = static_cast<std::uint8_t>(1 + c % 3);
            if (int code = ARCust.add()) return code;
        }
        for (int n = 1; n <= invoices; ++n) {
            ARInv.clear();
            ARI.InvoiceID = n;
            ARI.Posted = 1;
            // Invoice n goes to customer 1 + n % 500, so invoice 499 goes to customer 500 and
            // invoice 500 to customer 1. Every invoice names one of the customers added above.
            ARI.CustomerID = 1 + n % customers;
            ARI.InvoiceNo = "INV-" + std::to_string(n);
            // The date moves on by one every 40 invoices, from 80000 to 81000, and the fiscal
            // period cycles through 1 to 12.
            ARI.InvoiceDate = 80000 + n / 40;
            ARI.FiscalPeriod = static_cast<std::uint16_t>(1 + n % 12);
            if (int code = ARInv.add()) return code;
        }
        for (int t = 0; t < saleTickets; ++t) {
            INTicket.clear();
            // Ticket ids run from 500000 to 519999.
            INT.TicketID = static_cast<std::uint32_t>(500000 + t);
            INT.Posted = 1;
            INT.Date = 80000 + t / 20;
            INT.FiscalPeriod = static_cast<std::uint16_t>(1 + t % 12);
            if (int code = INTicket.add()) return code;
            for (int l = 0; l < linesPerSaleTicket; ++l) {
                INTkDet.clear();
                INTD.TicketID = INT.TicketID;
                INTD.ItemID = itemId((t * 7 + l * 1301) % 10000);
                // rawRanking counts only lines with this source.
                INTD.Source = "A/R";
                // Quantities cycle from 1 to 9. ExtQuantity gets the same value, so the figure is
                // the same whichever of the two columns a pass reads.
                INTD.Quantity = Decimal(1 + (t + l) % 9);
                INTD.ExtQuantity = INTD.Quantity;
                // Unit costs run from 5.00 to 104.75 in steps of 0.25 and repeat every 400
                // tickets: ticket 3 and ticket 403 both get 5.75.
                INTD.UnitCost = 5.0 + (t % 400) / 4.0;
                if (int code = INTkDet.add()) return code;
            }
        }
        return 0;
    }));
    std::ofstream(std::filesystem::path(folder) / salesMark) << "made\n";
}

// The bench company's receivables lines carry a quantity and a unit price only: they get their
// extended price, and every third one a cost of its own, once, so that the two sides of the
// profit pass agree on figures and not on zeros.
void addSalePrices(const std::string& folder) {
    // Uses the same marker logic as addSalesRows, with a marker of its own.
    if (std::filesystem::exists(std::filesystem::path(folder) / salePricesMark)) return;
    check(krv::openFiles({&ARDetail}));
    std::fprintf(stderr, "pricing the receivables lines of the bench company (once)\n");
    check(krv::inWriteTransaction({&ARDetail}, [] {
        const Decimal costShare = Decimal::fromText("0.63");
        int code = ARDetail.setToStart(ARDetailRecord::KeyDetailID);
        // next returns recordNotAvailable after the last line, and that is counted as success
        // below. A failing put stops the loop through code. n counts from 0, so the 1st, 4th, 7th
        // line and so on get a cost.
        for (long long n = 0; code == 0 && (code = ARDetail.next()) == 0; ++n) {
            // For example, quantity 3 at 12.50 gives 37.50. A unit price of 10.00 gives the
            // every-third line a cost of 6.30.
            ARD.ExtendedPrice = (ARD.Quantity.get() * ARD.UnitPrice.get()).rounded(2);
            if (n % 3 == 0) ARD.UnitCost = (ARD.UnitPrice.get() * costShare).rounded(2);
            code = ARDetail.put();
        }
        return code == krv::errors::recordNotAvailable ? 0 : code;
    }));
    std::ofstream(std::filesystem::path(folder) / salePricesMark) << "made\n";
}

// Holds one pass's result: profit stores the groups, price, cost and margin, and ranking stores
// the items, units sold, revenue and unit prices. The defaulted == compares all four members, so
// the two sides must agree exactly.
struct Totals {
    long long rows = 0;
    Decimal a = {};
    Decimal b = {};
    Decimal c = {};
    bool operator==(const Totals&) const = default;
};

void print(const char* what, const Totals& t) {
    std::fprintf(stderr, "%s: %lld rows, %s, %s, %s\n", what, t.rows, t.a.toString().c_str(), t.b.toString().c_str(),
                 t.c.toString().c_str());
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}

// A NULL column comes back as empty text.
std::string text(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? reinterpret_cast<const char*>(value) : "";
}

Decimal decimal(sqlite3_stmt* statement, int column) { return Decimal::fromText(text(statement, column)); }

// Every sale line of every invoice, grouped by item: the groups and the grand totals.
Totals oursProfit() {
    // Inactive items are included. The number of groups and the grand price, cost and margin fill
    // Totals.
    krv::ProfitLimits limits{.withInactive = true, .sortDetail = 'I'};
    krv::SaleLines sales;
    if (const krv::ReadStatus read = krv::gatherSaleLines(limits, std::nullopt, sales); read.failed())
        throw std::runtime_error(read.failure().text);
    const krv::ProfitRun run = krv::groupSaleLines(std::move(sales), limits);
    return {static_cast<long long>(run.groups.size()), run.grand.price, run.grand.cost, run.grand.margin};
}

Totals rawProfit(sqlite3* db) {
    // The inner join keeps only lines that have an invoice. The left joins keep lines whose
    // customer or item is missing, with NULL columns for those. The item match uses the KRV1252
    // collation.
    sqlite3_stmt* statement = prepare(
        db,
        "SELECT d.ItemID, d.Quantity, d.ExtendedPrice, d.UnitCost, d.TextFlag, d.InventoryFlag, m.LastCost, "
        "i.InvoiceNo, i.InvoiceDate, i.FiscalPeriod, c.CustomerName, c.PriceLevel, m.Description, d.UnitPrice "
        "FROM ARInv i JOIN ARDetail d ON d.InvoiceID = i.InvoiceID LEFT JOIN ARCust c ON c.CustomerID = i.CustomerID "
        "LEFT JOIN INMaster m ON m.ItemID COLLATE KRV1252 = d.ItemID ORDER BY i.InvoiceID");
    std::map<std::string, int> groups;
    Totals totals;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Skips lines whose inventory flag (column 5) is 0 or whose text flag (column 4) is set.
        if (sqlite3_column_int(statement, 5) == 0 || sqlite3_column_int(statement, 4) != 0) continue;
        const Decimal quantity = decimal(statement, 1);
        const Decimal price = decimal(statement, 2);
        Decimal unitCost = decimal(statement, 3);
        if (unitCost.isZero()) unitCost = decimal(statement, 6);  // no costing method: the last cost
        // The unit cost is rounded to 4 places before the quantity is applied: 2.12344 × 4 becomes
        // 2.1234 × 4 = 8.4936, which rounds to 8.49.
        const Decimal cost = (unitCost.rounded(4) * quantity).rounded(2);
        // Counts lines per item. Only the map's size is used, as the number of distinct items, to
        // match the number of groups on our side.
        ++groups[text(statement, 0)];
        totals.a += price;
        totals.b += cost;
        totals.c += price - cost;
    }
    sqlite3_finalize(statement);
    totals.rows = static_cast<long long>(groups.size());
    return totals;
}

// Every item ranked by its gross revenue: the items, and the sums of units sold, revenue and
// unit prices.
Totals oursRanking() {
    // Price level 1 matches the p.Level = 1 filter in rawRanking.
    krv::RankingPass pass({.withInactive = true, .priceLevel = 1}, std::nullopt);
    std::vector<krv::RankRow> rows;
    if (const krv::ReadStatus read = pass.run(rows); read.failed()) throw std::runtime_error(read.failure().text);
    // The sums do not depend on the order the ranking leaves.
    krv::rankRows(rows, krv::RankBy::GrossRevenue, false);
    Totals totals{.rows = static_cast<long long>(rows.size())};
    for (const krv::RankRow& row : rows) {
        totals.a += row.unitsSold;
        totals.b += row.grossRevenue;
        totals.c += row.unitPrice;
    }
    return totals;
}

Totals rawRanking(sqlite3* db) {
    // Both queries return rows in item order, so the loop below walks them together like a merge:
    // every line before the current item is passed over, then the item's own lines are consumed.
    sqlite3_stmt* items = prepare(
        db,
        "SELECT m.ItemID, m.Description, m.Category, m.StandardCost, p.Price FROM INMaster m "
        "LEFT JOIN INPrice p ON p.ItemID COLLATE KRV1252 = m.ItemID AND p.Level = 1 ORDER BY m.ItemID COLLATE KRV1252");
    sqlite3_stmt* lines = prepare(db,
                                  "SELECT d.ItemID, d.Source, d.Quantity, d.ExtQuantity, d.UnitCost, t.Posted, "
                                  "t.FiscalPeriod FROM INTkDet d LEFT JOIN INTicket t ON t.TicketID = d.TicketID "
                                  "ORDER BY d.ItemID COLLATE KRV1252");
    Totals totals;
    std::vector<std::pair<std::string, Decimal>> ranked;
    // lineRead tells whether the lines statement has a current row. It is false once the lines run
    // out.
    bool lineRead = sqlite3_step(lines) == SQLITE_ROW;
    while (sqlite3_step(items) == SQLITE_ROW) {
        const std::string item = text(items, 0);
        while (lineRead && text(lines, 0) < item) lineRead = sqlite3_step(lines) == SQLITE_ROW;
        Decimal units;
        Decimal revenue;
        for (; lineRead && text(lines, 0) == item; lineRead = sqlite3_step(lines) == SQLITE_ROW) {
            // Only A/R lines on posted tickets count. A line with no ticket has a NULL Posted,
            // which sqlite3_column_int reads as 0, so it is skipped.
            if (text(lines, 1) != "A/R" || sqlite3_column_int(lines, 5) == 0) continue;
            Decimal quantity = decimal(lines, 3);
            // The extended quantity is used unless it is zero, and then the plain quantity is
            // used.
            if (quantity.isZero()) quantity = decimal(lines, 2);
            units += quantity;
            // The sum is kept in double and rounded to 2 places at each step: 0 + 5.75 × 3 gives
            // 17.25.
            revenue =
                Decimal::fromDouble(revenue.toDouble() + sqlite3_column_double(lines, 4) * quantity.toDouble(), 2);
        }
        // Every item counts, even one with no sales lines, so rows equals the number of INMaster
        // rows.
        ++totals.rows;
        totals.a += units;
        totals.b += revenue;
        // The level-1 price, rounded to 4 places.
        totals.c += decimal(items, 4).rounded(4);
        ranked.emplace_back(item, revenue);
    }
    // Sorts by revenue from high to low, and stable_sort keeps item order among equal revenues.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.second > y.second; });
    sqlite3_finalize(items);
    sqlite3_finalize(lines);
    return totals;
}

}  // namespace

int main(int argc, char** argv) try {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string();
    krv::bench::useBenchCompany(folder);
    // The extra rows are written before the files are opened for reading and before the read-only
    // connection is made, so both sides read the same data.
    addSalesRows(folder);
    addSalePrices(folder);
    // Failing to open exits with 2, the same code as an exception. 1 is kept for a missed goal or
    // a disagreement.
    if (krv::openFiles({&ARInv, &ARDetail, &ARCust, &INMaster, &INPrice, &INPurch, &INTkDet, &INTicket, &GLTrans}) != 0)
        return 2;
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);

    krv::bench::PairedRatio profit("profit_data_pass", 2.0);
    krv::bench::PairedRatio ranking("ranking_data_pass", 2.0);
    Totals oursProfitTotals, rawProfitTotals, oursRankingTotals, rawRankingTotals;
    // Each of the five rounds times our side and the raw side of both passes. The totals that are
    // compared come from the last round.
    for (int round = 0; round < 5; ++round) {
        profit.add(krv::bench::timed([&] { oursProfitTotals = oursProfit(); }),
                   krv::bench::timed([&] { rawProfitTotals = rawProfit(db); }));
        ranking.add(krv::bench::timed([&] { oursRankingTotals = oursRanking(); }),
                    krv::bench::timed([&] { rawRankingTotals = rawRanking(db); }));
    }
    sqlite3_close(db);
    bool agree = true;
    // Compares each pair. On a difference it prints both and exits with 1 before any ratio is
    // reported.
    for (auto [name, ours, raw] : {std::tuple{"profit", &oursProfitTotals, &rawProfitTotals},
                                   std::tuple{"ranking", &oursRankingTotals, &rawRankingTotals}}) {
        if (*ours == *raw) continue;
        std::fprintf(stderr, "the %s passes differ:\n", name);
        print("  ours", *ours);
        print("  raw", *raw);
        agree = false;
    }
    if (!agree) return 1;
    print("profit data pass", oursProfitTotals);
    print("ranking data pass", oursRankingTotals);
    profit.report();
    ranking.report();
    profit.ratioLine();
    ranking.ratioLine();
    // Exits 0 only when both ratios meet their goal of at most 2.
    return agree && profit.met() && ranking.met() ? 0 : 1;
} catch (const std::exception& failure) {
    // Any exception, including a failed write from check, ends the run with exit code 2.
    std::fprintf(stderr, "%s\n", failure.what());
    return 2;
}
