// Posting a batch of 1,000 adjustment lines (800 removals, 200 additions, over 1,000 items)
// through POSTINGCONTROL in companies with different numbers of past moves, next to
// hand-written SQLite code that reads and writes the rows the posting must, each on its own
// copy of the same company. The past moves are posted adjustments in the adjustment batch,
// every fifth one a lot since used up; each item also has open lots.
//
// Every round a clerk's session enters the same new batch on every copy, and each is posted,
// ours and the reference back to back (their order alternating), each from a connection opened
// afresh for it and set up alike, as a person's first posting of the day is. Ends with
//   ratio post_adjustments_N X   (ours divided by the hand-written code over N past moves; goal 1.5)
// for each company, and, with more than one,
//   ratio post_history_growth X  (ours over the most past moves divided by ours over the fewest)
//   ratio raw_history_growth X   (the same of the hand-written code: what the database's size costs)
// and fails when a median is above its goal.
//   bench_transactions [PAST_MOVES...]   (default 10000 100000; 10000 100000 1000000 as measured
//                                         for the record, which builds for several minutes)
#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "records/records.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "suite/krvmisc.h"
#include "suite/user_record.h"
#include "tests/support/temp_data_folder.h"

namespace {

using krv::bench::Timing;

constexpr int itemCount = 1000;
constexpr int openLotsPerItem = 10;
constexpr int batchLines = 1000;
constexpr int linesPerTicket = 10;
constexpr int rounds = 9;
constexpr long historyStart = 70000;
constexpr long openLotDate = 80000;
constexpr long batchDate = 80100;

void check(int code) {
    if (code != 0) throw std::runtime_error(krv::threadError().text);
}

std::string itemId(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "IT%05d", n);
    return id;
}

// A thread of its own for one company: its data session, connection and open files stay
// across rounds, as a user's do.
class CompanyThread {
public:
    explicit CompanyThread(const krv::test::TempDataFolder& folder) : thread_([this, &folder] { loop(folder); }) {}
    ~CompanyThread() {
        run([] { krv::closeSessionConnections(); });
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }

    // Runs `work` on the company's thread and waits for it; rethrows what it threw.
    void run(std::function<void()> work) {
        std::unique_lock lock(mutex_);
        work_ = std::move(work);
        failure_ = nullptr;
        wake_.notify_all();
        wake_.wait(lock, [&] { return !work_; });
        if (failure_) std::rethrow_exception(failure_);
    }

    Timing timedRun(const std::function<void()>& work) {
        Timing timing;
        run([&] { timing = krv::bench::timed(work); });
        return timing;
    }

private:
    void loop(const krv::test::TempDataFolder& folder) {
        folder.useOnThisThread();
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || work_; });
            if (!work_) return;
            try {
                work_();
            } catch (...) {
                failure_ = std::current_exception();
            }
            work_ = nullptr;
            wake_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::function<void()> work_;
    std::exception_ptr failure_;
    bool stop_ = false;
    std::thread thread_;
};

void openCompanyFiles() {
    check(krv::openFiles({&INItem, &INPurch, &INTicket, &INTkDet, &INAsHd, &INBatch, &Systems}));
}

// The clerk who posts, with the right to change items.
constexpr const char* clerk = "ADM";

// The company: the clerk's user row, stock rows, `pastMoves` posted adjustment lines (one
// ticket each) with a used-up lot for every fifth, and the open lots of each item; the
// stock in one transaction.
void buildCompany(int pastMoves) {
    if (!krv::suite::keepUserRecord(clerk, {.items = true})) throw std::runtime_error(krv::threadError().text);
    openCompanyFiles();
    check(krv::beginTransaction(5, {&INItem}));
    Systems.clear();
    SYS.CostingMethod = "F";
    check(Systems.add());
    for (int item = 0; item < itemCount; ++item) {
        INItem.clear();
        INI.ItemID = itemId(item);
        INI.LocationID = "MAIN";
        INI.BinID = "A1";
        INI.QuantityOnHand = krv::Decimal(openLotsPerItem * 10);
        check(INItem.add());
    }
    for (int move = 0; move < pastMoves; ++move) {
        const bool addition = move % 5 == 4;
        INTicket.clear();
        INT.BatchID = krv::adjustmentBatchID;
        INT.Date = historyStart + move / 100;
        INT.Posted = 1;
        check(INTicket.add());
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        INTD.ItemID = itemId(move % itemCount);
        INTD.Type = addition ? "Add" : "Remove";
        INTD.Quantity = krv::Decimal(10);
        INTD.ExtQuantity = INTD.Quantity;
        INTD.UnitCost = 2.5;
        INTD.NetSalesPrice = krv::Decimal(25);
        INTD.Source = "INV";
        (addition ? INTD.LocationTo : INTD.LocationFrom) = "MAIN";
        (addition ? INTD.BinTo : INTD.BinFrom) = "A1";
        check(INTkDet.add());
        if (!addition) continue;
        INPurch.clear();
        INPU.ItemID = INTD.ItemID;
        INPU.Date = INT.Date;
        INPU.Quantity = krv::Decimal(10);
        INPU.QuantityUsed = krv::Decimal(10);
        INPU.UnitCost = 2.5;
        INPU.LocationID = "MAIN";
        INPU.BinID = "A1";
        check(INPurch.add());
    }
    for (int item = 0; item < itemCount; ++item) {
        for (int lot = 0; lot < openLotsPerItem; ++lot) {
            INPurch.clear();
            INPU.ItemID = itemId(item);
            INPU.Date = openLotDate + lot;
            INPU.Quantity = krv::Decimal(10);
            INPU.UnitCost = 2.0 + lot * 0.25;
            INPU.LocationID = "MAIN";
            INPU.BinID = "A1";
            INPU.QuantityRemaining = krv::Decimal(10);
            check(INPurch.add());
        }
    }
    check(krv::commitTransaction());
}

// Round `round`'s batch: unposted adjustments of every item, one line each.
void addBatch(int round) {
    openCompanyFiles();
    check(krv::beginTransaction(5, {&INTicket}));
    for (int line = 0; line < batchLines; ++line) {
        const bool addition = line % 5 == 4;
        if (line % linesPerTicket == 0) {
            INTicket.clear();
            INT.BatchID = krv::adjustmentBatchID;
            INT.Date = batchDate + round;
            check(INTicket.add());
        }
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        INTD.ItemID = itemId((line * 7 + round) % itemCount);
        INTD.Type = addition ? "Add" : "Remove";
        INTD.Quantity = krv::Decimal(addition ? 5 : 7);
        INTD.ExtQuantity = INTD.Quantity;
        if (addition) {
            INTD.LocationTo = "MAIN";
            INTD.BinTo = "A1";
            INTD.UnitCost = 3.5;
        } else {
            INTD.LocationFrom = "MAIN";
            INTD.BinFrom = "A1";
        }
        check(INTkDet.add());
    }
    check(krv::commitTransaction());
}

void postOurs() {
    GLO.USERID = clerk;
    GLO.TAGQUE.free();
    GLO.POSTTYPE = krv::PostingKind::adjustments;
    POSTINGCONTROL();
    if (GLO.POSTTYPE != krv::PostingKind::posted) throw std::runtime_error("posting failed");
}

// The posting written by hand: the unposted tickets of the adjustment batch, their lines,
// the stock row of each line, the open lots a removal takes (oldest first), a new lot for
// an addition, and each line and ticket marked, in one write transaction. The connection
// is set up as the runtime's is.
class RawPosting {
public:
    explicit RawPosting(const std::string& path) {
        if (krv::bench::openCompany(path, &db_, SQLITE_OPEN_READWRITE) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536; "
             "PRAGMA mmap_size=1073741824; PRAGMA temp_store=MEMORY;");
        // Through the posted flag's index; ordered here, as an ORDER BY would have SQLite walk
        // the batch's whole history in ticket order.
        tickets_ = prepare("SELECT TicketID, Date FROM INTicket WHERE Posted = 0 AND BatchID = ?1");
        lines_ = prepare("SELECT rowid, Type, ItemID, Quantity, UnitCost, LocationFrom, BinFrom, LocationTo, BinTo, "
                         "SerialID FROM INTkDet WHERE TicketID = ?1");
        stock_ = prepare(
            "SELECT rowid, QuantityOnHand FROM INItem WHERE ItemID COLLATE KRV1252 = ?1 AND LocationID COLLATE KRV1252 "
            "= ?2 AND BinID COLLATE KRV1252 = ?3");
        stockPut_ = prepare("UPDATE INItem SET QuantityOnHand = ?2 WHERE rowid = ?1");
        lots_ = prepare(
            "SELECT rowid, Quantity, QuantityUsed, UnitCost FROM INPurch WHERE ItemID COLLATE KRV1252 = ?1 "
            "AND CAST(QuantityUsed AS REAL) < CAST(Quantity AS REAL) ORDER BY Date, rowid");
        lotPut_ = prepare("UPDATE INPurch SET QuantityUsed = ?2, QuantityRemaining = ?3, QuantityTaken = '0.0000', "
                          "TagStatus = '', TagDetailID = 0 WHERE rowid = ?1");
        lotAdd_ = prepare("INSERT INTO INPurch (ItemID, Date, Quantity, UnitCost, Amount, SerialID, LocationID, BinID, "
                          "QuantityRemaining) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?3)");
        linePut_ = prepare("UPDATE INTkDet SET UnitCost = ?2, NetSalesPrice = ?3, Source = 'INV' WHERE rowid = ?1");
        sourcePut_ = prepare("UPDATE INTkDet SET Source = 'INV' WHERE rowid = ?1");
        ticketPut_ = prepare("UPDATE INTicket SET Posted = 1 WHERE TicketID = ?1");
    }
    ~RawPosting() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void post() {
        exec("PRAGMA mmap_size=0");  // as the runtime's write transactions, which read through the page cache
        exec("BEGIN IMMEDIATE");
        std::vector<std::pair<long long, std::string>> tickets;
        sqlite3_bind_int(tickets_, 1, krv::adjustmentBatchID);
        while (sqlite3_step(tickets_) == SQLITE_ROW) tickets.emplace_back(sqlite3_column_int64(tickets_, 0), text(tickets_, 1));
        sqlite3_reset(tickets_);
        std::sort(tickets.begin(), tickets.end());
        for (const auto& [ticket, date] : tickets) {
            sqlite3_bind_int64(lines_, 1, ticket);
            while (sqlite3_step(lines_) == SQLITE_ROW) postLine(date);
            sqlite3_reset(lines_);
            sqlite3_bind_int64(ticketPut_, 1, ticket);
            step(ticketPut_);
        }
        exec("COMMIT");
        exec("PRAGMA mmap_size=1073741824");
    }

private:
    sqlite3_stmt* prepare(const char* sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
        statements_.push_back(s);
        return s;
    }
    void exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db_));
    }
    void step(sqlite3_stmt* s) {
        if (sqlite3_step(s) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db_));
        sqlite3_reset(s);
    }
    static std::string text(sqlite3_stmt* s, int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    static krv::Decimal decimal(sqlite3_stmt* s, int column) { return krv::Decimal::fromText(text(s, column)); }
    static void bindText(sqlite3_stmt* s, int index, const std::string& value) {
        sqlite3_bind_text(s, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }

    void changeOnHand(const std::string& item, const std::string& location, const std::string& bin,
                      const krv::Decimal& change) {
        bindText(stock_, 1, item);
        bindText(stock_, 2, location);
        bindText(stock_, 3, bin);
        if (sqlite3_step(stock_) != SQLITE_ROW) throw std::runtime_error("no stock row");
        const long long row = sqlite3_column_int64(stock_, 0);
        const krv::Decimal onHand = decimal(stock_, 1) + change;
        sqlite3_reset(stock_);
        sqlite3_bind_int64(stockPut_, 1, row);
        bindText(stockPut_, 2, onHand.toString(4));
        step(stockPut_);
    }

    // Takes `quantity` from the open lots of `item`, oldest first; the value taken.
    double takeLots(const std::string& item, const krv::Decimal& quantity) {
        krv::Decimal need = quantity;
        double value = 0;
        bindText(lots_, 1, item);
        std::vector<std::pair<long long, std::pair<krv::Decimal, krv::Decimal>>> taken;
        while (need > krv::Decimal(0) && sqlite3_step(lots_) == SQLITE_ROW) {
            const krv::Decimal lotQuantity = decimal(lots_, 1), used = decimal(lots_, 2);
            const krv::Decimal take = std::min(lotQuantity - used, need);
            value += sqlite3_column_double(lots_, 3) * take.toDouble();
            need -= take;
            taken.push_back({sqlite3_column_int64(lots_, 0), {used + take, lotQuantity - used - take}});
        }
        sqlite3_reset(lots_);
        for (const auto& [lot, quantities] : taken) {
            sqlite3_bind_int64(lotPut_, 1, lot);
            bindText(lotPut_, 2, quantities.first.toString(4));
            bindText(lotPut_, 3, quantities.second.toString(4));
            step(lotPut_);
        }
        return value;
    }

    void postLine(const std::string& date) {
        const long long row = sqlite3_column_int64(lines_, 0);
        const bool addition = text(lines_, 1) == "Add";
        const std::string item = text(lines_, 2);
        const krv::Decimal quantity = decimal(lines_, 3);
        if (addition) {
            const double unitCost = sqlite3_column_double(lines_, 4);
            changeOnHand(item, text(lines_, 7), text(lines_, 8), quantity);
            bindText(lotAdd_, 1, item);
            bindText(lotAdd_, 2, date);
            bindText(lotAdd_, 3, quantity.toString(4));
            sqlite3_bind_double(lotAdd_, 4, unitCost);
            bindText(lotAdd_, 5, (quantity * krv::Decimal::fromDouble(unitCost)).rounded(4).toString(4));
            sqlite3_bind_int(lotAdd_, 6, sqlite3_column_int(lines_, 9));
            bindText(lotAdd_, 7, text(lines_, 7));
            bindText(lotAdd_, 8, text(lines_, 8));
            step(lotAdd_);
            sqlite3_bind_int64(sourcePut_, 1, row);
            step(sourcePut_);
            return;
        }
        changeOnHand(item, text(lines_, 5), text(lines_, 6), -quantity);
        const double unitCost = takeLots(item, quantity) / quantity.toDouble();
        sqlite3_bind_int64(linePut_, 1, row);
        sqlite3_bind_double(linePut_, 2, unitCost);
        bindText(linePut_, 3, (quantity * krv::Decimal::fromDouble(unitCost)).rounded(4).toString(4));
        step(linePut_);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt *tickets_, *lines_, *stock_, *stockPut_, *lots_, *lotPut_, *lotAdd_, *linePut_, *sourcePut_, *ticketPut_;
};

// What both postings must leave alike: stock on hand, the lots and their use, line values,
// posted tickets.
std::string totals(const std::string& path) {
    sqlite3* db = nullptr;
    krv::bench::openCompany(path, &db, SQLITE_OPEN_READONLY);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT SUM(CAST(QuantityOnHand AS REAL)) FROM INItem), (SELECT COUNT(*) FROM INPurch), "
                       "(SELECT SUM(CAST(QuantityUsed AS REAL)) FROM INPurch), "
                       "(SELECT SUM(CAST(NetSalesPrice AS REAL)) FROM INTkDet), (SELECT SUM(Posted) FROM INTicket)",
                       -1, &s, nullptr);
    std::string row;
    if (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < 5; ++c) row += std::to_string(sqlite3_column_double(s, c)) + " ";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return row;
}

// One company with `pastMoves` of history twice over: ours, and the reference's copy. On
// each copy a clerk's session enters the batches and another session posts them, so both
// sides start a posting after another connection's writes.
struct Company {
    int pastMoves;
    krv::test::TempDataFolder oursFolder, rawFolder;
    std::unique_ptr<CompanyThread> ours, oursClerk, rawClerk;

    explicit Company(int moves) : pastMoves(moves) {
        ours = std::make_unique<CompanyThread>(oursFolder);
        const Timing built = ours->timedRun([&] {
            buildCompany(pastMoves);
            krv::closeSessionConnections();
        });
        for (const char* name : {"company.db", "company.db-wal"}) {
            const std::filesystem::path source = std::filesystem::path(oursFolder.path()) / name;
            if (std::filesystem::exists(source))
                std::filesystem::copy_file(source, std::filesystem::path(rawFolder.path()) / name,
                                           std::filesystem::copy_options::overwrite_existing);
        }
        oursClerk = std::make_unique<CompanyThread>(oursFolder);
        rawClerk = std::make_unique<CompanyThread>(rawFolder);
        std::printf("built a company with %d past moves in %.1f s\n", pastMoves, built.wall);
    }

    // Enters round `round`'s batch on both copies and posts it on each from a fresh
    // connection; ours first in odd rounds.
    std::pair<Timing, Timing> postRound(int round) {
        oursClerk->run([&] { addBatch(round); });
        rawClerk->run([&] { addBatch(round); });
        ours->run([] {
            krv::closeSessionConnections();
            openCompanyFiles();
        });
        RawPosting raw(rawFolder.path() + "/company.db");
        Timing oursTime, rawTime;
        auto postOursSide = [&] { oursTime = ours->timedRun(postOurs); };
        auto postRawSide = [&] { rawTime = krv::bench::timed([&] { raw.post(); }); };
        if (round % 2) {
            postOursSide();
            postRawSide();
        } else {
            postRawSide();
            postOursSide();
        }
        return {oursTime, rawTime};
    }

    void checkAlike() {
        if (totals(oursFolder.path() + "/company.db") != totals(rawFolder.path() + "/company.db"))
            throw std::runtime_error("the two postings left different stock, lots or values");
    }
};

// The past moves of each company: the command line's, or a few that build quickly.
std::vector<int> historySizes(int argc, char** argv) {
    std::vector<int> sizes;
    for (int a = 1; a < argc; ++a) {
        char* end = nullptr;
        const long moves = std::strtol(argv[a], &end, 10);
        if (end == argv[a] || *end != '\0' || moves <= 0 || moves > 100'000'000)
            throw std::runtime_error(std::string("not a number of past moves: ") + argv[a]);
        sizes.push_back(static_cast<int>(moves));
    }
    if (sizes.empty()) sizes = {10'000, 100'000};
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::vector<std::unique_ptr<Company>> companies;
        std::vector<krv::bench::PairedRatio> versusRaw;
        for (int moves : historySizes(argc, argv)) {
            companies.push_back(std::make_unique<Company>(moves));
            versusRaw.emplace_back("post_adjustments_" + std::to_string(moves), 1.5);
        }
        krv::bench::PairedRatio growth("post_history_growth"), rawGrowth("raw_history_growth");
        for (int round = 1; round <= rounds; ++round) {
            std::vector<std::pair<Timing, Timing>> times;
            std::printf("round %d:", round);
            for (std::size_t c = 0; c < companies.size(); ++c) {
                times.push_back(companies[c]->postRound(round));
                const auto& [ours, raw] = times.back();
                std::printf(" %d past moves: ours %.3f s (processor %.3f s), raw SQLite %.3f s (%.3f s);",
                            companies[c]->pastMoves, ours.wall, ours.cpu, raw.wall, raw.cpu);
                versusRaw[c].add(ours, raw);
            }
            std::printf("\n");
            growth.add(times.back().first, times.front().first);
            rawGrowth.add(times.back().second, times.front().second);
        }
        for (const auto& company : companies) company->checkAlike();
        std::vector<krv::bench::PairedRatio> figures = versusRaw;
        if (companies.size() > 1) figures.insert(figures.end(), {growth, rawGrowth});
        for (const auto& figure : figures) figure.report();
        for (const auto& figure : figures) figure.ratioLine();
        return std::all_of(versusRaw.begin(), versusRaw.end(), [](const auto& figure) { return figure.met(); }) ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
