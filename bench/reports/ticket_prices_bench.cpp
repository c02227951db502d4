// The data passes of the Pick Ticket History and the Price by Sales Level over the large bench
// company (bench_company.h): every posted ticket's lines with their totals and the texts the
// listing prints of each (item, source, destination), and every active item's sales prices
// level by level, each next to hand-written SQLite C code computing the same figures and
// texts on the same database, in paired rounds. Ends with
//   ratio ticket_history_data_pass X
//   ratio ticket_history_data_pass_processor X
//   ratio sales_levels_data_pass X   (ours divided by raw SQLite)
// The ticket history's goal is at most 1.6 by wall and by processor time, the sales levels'
// at most 2 by wall time.
// and exits 1 when a goal is missed or the two sides disagree.
//   bench_reports_ticket_prices [COMPANY_FOLDER]   (default: bench-company beside the program)
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "bench/reports/bench_company.h"
#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "records/records.h"
#include "records/short_write.h"
#include "reports/saleslist/sales_level_rows.h"
#include "reports/ticketlist/ticket_list_rows.h"

namespace {

struct Figures {
    long long groups = 0;  // tickets listed, or levels
    long long rows = 0;
    krv::Decimal quantity;
    krv::Decimal amount;
    std::uint64_t texts = 14695981039346656037ULL;  // FNV-1a over the texts printed, in order
    bool operator==(const Figures& other) const {
        return groups == other.groups && rows == other.rows && quantity == other.quantity && amount == other.amount &&
               texts == other.texts;
    }
    std::string text() const {
        return std::to_string(groups) + " groups, " + std::to_string(rows) + " rows, " + quantity.toString() + ", " +
               amount.toString() + ", texts " + std::to_string(texts);
    }
    // Takes `value` and a separator into the texts' hash.
    void hash(std::string_view value) {
        for (const char c : value) texts = (texts ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        texts = (texts ^ 0x1FU) * 1099511628211ULL;
    }
};

// The listing's sums: each addition kept to two places.
void addTo(krv::Decimal& sum, const krv::Decimal& value) { sum = (sum + value).rounded(2); }

std::string text(sqlite3_stmt* statement, int column) {
    const unsigned char* value = sqlite3_column_text(statement, column);
    return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
}

sqlite3_stmt* prepared(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    return statement;
}

// Every posted ticket, as a format with no limit asks.
Figures oursTickets() {
    Figures figures;
    krv::TicketListPass pass({});
    const krv::ReadStatus read = pass.run([&] { ++figures.groups; },
                                          [&](const krv::TicketLine& line, krv::TicketRow kind) {
                                              ++figures.rows;
                                              if (kind == krv::TicketRow::Assembly) return;
                                              for (const std::string& cell :
                                                   {line.item, line.locationFrom, line.areaFrom, line.destination})
                                                  figures.hash(cell);
                                              addTo(figures.quantity, line.quantity);
                                              addTo(figures.amount, line.price.value_or(krv::Decimal()));
                                          });
    if (read.failed()) throw std::runtime_error(read.failure().text);
    return figures;
}

// The destination a plain line prints, from its type and the columns the type names (the
// ones from `first` on: LocationTo, BinTo, JobID, CostCode, EquipmentID, CostCategory, Account),
// cut to the listing's 50 characters.
std::string destination(sqlite3_stmt* statement, int typeColumn, int first) {
    const std::string type = text(statement, typeColumn);
    std::string shown;
    if (type == "Location")
        shown = "Location: " + text(statement, first) + " " + text(statement, first + 1);
    else if (type == "Job")
        shown = "Job: " + text(statement, first + 2) + " " + text(statement, first + 3);
    else if (type == "Equipment")
        shown = "Equipment: " + text(statement, first + 4) + " " + text(statement, first + 5);
    else if (type == "GL Account")
        shown = "Account: " + text(statement, first + 6);
    return shown.substr(0, 50);
}

// The same from one statement: the bench company's tickets are pick tickets, none an assembly's.
Figures rawTickets(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement = prepared(
        db,
        "SELECT t.TicketID, d.ExtQuantity, d.Quantity, d.NetSalesPrice, d.ItemID, d.LocationFrom, d.BinFrom, d.Type, "
        "d.LocationTo, d.BinTo, d.JobID, d.CostCode, d.EquipmentID, d.CostCategory, d.Account FROM INTicket t "
        "LEFT JOIN INTkDet d ON d.TicketID = t.TicketID WHERE t.Posted <> 0 ORDER BY t.TicketID");
    long long ticket = -1;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        if (sqlite3_column_int64(statement, 0) != ticket) {
            ticket = sqlite3_column_int64(statement, 0);
            ++figures.groups;
        }
        if (sqlite3_column_type(statement, 1) == SQLITE_NULL) continue;
        krv::Decimal quantity = krv::Decimal::fromText(text(statement, 1));
        if (quantity.isZero()) quantity = krv::Decimal::fromText(text(statement, 2));
        ++figures.rows;
        addTo(figures.quantity, quantity);
        addTo(figures.amount, krv::Decimal::fromText(text(statement, 3)));
        for (const std::string& cell :
             {text(statement, 4), text(statement, 5), text(statement, 6), destination(statement, 7, 8)})
            figures.hash(cell);
    }
    sqlite3_finalize(statement);
    return figures;
}

// Every active item's prices at every level.
Figures oursPrices() {
    Figures figures;
    int level = -1;
    const krv::ReadStatus read = krv::listSalesPrices({}, [&](const krv::SalesPriceRow& row) {
        if (row.level != level) ++figures.groups;
        level = row.level;
        ++figures.rows;
        figures.amount += row.price;
        figures.quantity += krv::Decimal(static_cast<long long>(row.description.size()));
    });
    if (read.failed()) throw std::runtime_error(read.failure().text);
    return figures;
}

Figures rawPrices(sqlite3* db) {
    Figures figures;
    sqlite3_stmt* statement = prepared(
        db,
        "SELECT p.Level, p.Price, m.Description, m.Active FROM INPrice p "
        "LEFT JOIN INMaster m ON m.ItemID COLLATE KRV1252 = p.ItemID ORDER BY p.Level, p.ItemID COLLATE KRV1252");
    int level = -1;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const bool onFile = sqlite3_column_type(statement, 3) != SQLITE_NULL;
        if (onFile && sqlite3_column_int(statement, 3) == 0) continue;
        if (sqlite3_column_int(statement, 0) != level) ++figures.groups;
        level = sqlite3_column_int(statement, 0);
        ++figures.rows;
        figures.amount += krv::Decimal::fromText(text(statement, 1));
        const std::string description = onFile ? text(statement, 2) : "(no item record)";
        figures.quantity += krv::Decimal(static_cast<long long>(description.size()));
    }
    sqlite3_finalize(statement);
    return figures;
}

// `rounds` paired rounds: a short pass takes more, so that a busy moment does not decide it.
template <class Ours, class Raw>
bool measure(krv::bench::PairedRatio& figure, int rounds, Ours ours, Raw raw) {
    Figures oursFigures, rawFigures;
    for (int round = 0; round < rounds; ++round)
        figure.add(krv::bench::timed([&] { oursFigures = ours(); }), krv::bench::timed([&] { rawFigures = raw(); }));
    if (!(oursFigures == rawFigures)) {
        std::fprintf(stderr, "the passes differ: %s against %s\n", oursFigures.text().c_str(),
                     rawFigures.text().c_str());
        return false;
    }
    std::printf("%s\n", oursFigures.text().c_str());
    figure.report();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder =
        argc > 1 ? argv[1] : (std::filesystem::path(argv[0]).parent_path() / "bench-company").string();
    krv::bench::useBenchCompany(folder);
    if (krv::openFiles({&INTicket, &INTkDet, &INAsHd, &INPrice, &INMaster}) != 0) return 2;
    sqlite3* db = nullptr;
    if (krv::bench::openCompany(folder + "/company.db", &db, SQLITE_OPEN_READONLY) != SQLITE_OK) return 2;
    krv::bench::useRuntimeSettings(db);

    krv::bench::PairedRatio tickets("ticket_history_data_pass", 1.6, krv::bench::Judged::onBoth);
    krv::bench::PairedRatio prices("sales_levels_data_pass", 2.0);
    const bool agreed = measure(tickets, 5, oursTickets, [db] { return rawTickets(db); }) &&
                        measure(prices, 21, oursPrices, [db] { return rawPrices(db); });
    sqlite3_close(db);
    if (!agreed) return 1;
    tickets.ratioLine();
    prices.ratioLine();
    return tickets.met() && prices.met() ? 0 : 1;
}
