// Posting 10,000 adjustment lines (8,000 removals, 2,000 additions) over 1,000 items with
// 50,000 open lots through POSTINGCONTROL, next to the same reads and writes done by hand
// with SQLite's C API in one transaction, each on its own copy of the same database in the
// same run; three rounds, the best of each side. Ends with
//   ratio post_adjustments X   (ours divided by raw SQLite)
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "platform/suite/krvmisc.h"
#include "records/records.h"
#include "records/short_write.h"
#include "records/ticket_lines.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr int itemCount = 1000;
constexpr int lotsPerItem = 50;
constexpr int lineCount = 10000;
constexpr long firstLotDate = 79000;

void check(int code) {
    if (code != 0) throw std::runtime_error(krv::threadError().text);
}

std::string itemId(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "IT%05d", n);
    return id;
}

// The company the postings start from, written once in one transaction.
void buildCompany() {
    check(krv::openFiles({&INItem, &INPurch, &INTicket, &INTkDet, &INAsHd, &INBatch, &Systems}));
    check(krv::beginTransaction(5, {&INItem}));
    Systems.clear();
    SYS.CostingMethod = "F";
    check(Systems.add());
    for (int item = 0; item < itemCount; ++item) {
        INItem.clear();
        INI.ItemID = itemId(item);
        INI.LocationID = "MAIN";
        INI.BinID = "A1";
        INI.QuantityOnHand = krv::Decimal(lotsPerItem * 10);
        check(INItem.add());
        for (int lot = 0; lot < lotsPerItem; ++lot) {
            INPurch.clear();
            INPU.ItemID = itemId(item);
            INPU.Date = firstLotDate + lot;
            INPU.Quantity = krv::Decimal(10);
            INPU.UnitCost = 2.0 + lot * 0.25;
            INPU.LocationID = "MAIN";
            INPU.BinID = "A1";
            INPU.QuantityRemaining = krv::Decimal(10);
            check(INPurch.add());
        }
    }
    for (int line = 0; line < lineCount; ++line) {
        const bool addition = line % 5 == 4;
        INTicket.clear();
        INT.BatchID = krv::adjustmentBatchID;
        INT.Date = firstLotDate + 100;
        check(INTicket.add());
        INTkDet.clear();
        INTD.TicketID = INT.TicketID;
        INTD.ItemID = itemId(line % itemCount);
        INTD.Type = addition ? "Add" : "Remove";
        INTD.Quantity = krv::Decimal(addition ? 5 : 7);
        INTD.ExtQuantity = INTD.Quantity;
        if (addition) {
            INTD.LocationTo = "MAIN";
            INTD.BinTo = "A1";
            INTD.UnitCost = 3.5;
            INTD.NetSalesPrice = krv::Decimal::fromText("17.5");
        } else {
            INTD.LocationFrom = "MAIN";
            INTD.BinFrom = "A1";
        }
        check(INTkDet.add());
    }
    check(krv::commitTransaction());
    krv::closeSessionConnections();
}

// The same posting by hand: every read and write of ours, as plain statements.
class RawPosting {
public:
    explicit RawPosting(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA cache_size=-65536;"
                          "PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
        tickets_ = prepare("SELECT TicketID FROM INTicket WHERE BatchID = ?1 AND Posted = 0 ORDER BY TicketID");
        lines_ = prepare("SELECT rowid, Type, ItemID, Quantity, UnitCost, LocationFrom, BinFrom, LocationTo, BinTo, "
                         "SerialID, Source FROM INTkDet WHERE TicketID = ?1");
        stock_ = prepare("SELECT rowid, QuantityOnHand FROM INItem WHERE ItemID = ?1 AND LocationID = ?2 AND BinID = ?3");
        stockPut_ = prepare("UPDATE INItem SET QuantityOnHand = ?2 WHERE rowid = ?1");
        lots_ = prepare("SELECT rowid, Quantity, QuantityUsed, UnitCost FROM INPurch WHERE ItemID = ?1 ORDER BY Date");
        lotPut_ = prepare("UPDATE INPurch SET QuantityUsed = ?2, QuantityRemaining = ?3, QuantityTaken = '0.0000', "
                          "TagStatus = '', TagDetailID = 0 WHERE rowid = ?1");
        lotAdd_ = prepare("INSERT INTO INPurch (ItemID, Date, Quantity, UnitCost, Amount, SerialID, LocationID, BinID, "
                          "QuantityRemaining) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?3)");
        linePut_ = prepare("UPDATE INTkDet SET UnitCost = ?2, NetSalesPrice = ?3, Source = ?4 WHERE rowid = ?1");
        ticketPut_ = prepare("UPDATE INTicket SET Posted = 1 WHERE TicketID = ?1");
    }
    ~RawPosting() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void post() {
        exec("BEGIN IMMEDIATE");
        std::vector<long long> tickets;
        sqlite3_bind_int(tickets_, 1, krv::adjustmentBatchID);
        while (sqlite3_step(tickets_) == SQLITE_ROW) tickets.push_back(sqlite3_column_int64(tickets_, 0));
        sqlite3_reset(tickets_);
        for (long long ticket : tickets) {
            sqlite3_bind_int64(lines_, 1, ticket);
            while (sqlite3_step(lines_) == SQLITE_ROW) postLine();
            sqlite3_reset(lines_);
            sqlite3_bind_int64(ticketPut_, 1, ticket);
            step(ticketPut_);
        }
        exec("COMMIT");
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

    void postLine() {
        const long long row = sqlite3_column_int64(lines_, 0);
        const bool addition = text(lines_, 1) == "Add";
        const std::string item = text(lines_, 2);
        const krv::Decimal quantity = decimal(lines_, 3);
        double unitCost = sqlite3_column_double(lines_, 4);
        if (addition) {
            changeOnHand(item, text(lines_, 7), text(lines_, 8), quantity);
            bindText(lotAdd_, 1, item);
            bindText(lotAdd_, 2, "2017-04-18");
            bindText(lotAdd_, 3, quantity.toString(4));
            sqlite3_bind_double(lotAdd_, 4, unitCost);
            bindText(lotAdd_, 5, (quantity * krv::Decimal::fromDouble(unitCost)).toString(4));
            sqlite3_bind_int(lotAdd_, 6, sqlite3_column_int(lines_, 9));
            bindText(lotAdd_, 7, text(lines_, 7));
            bindText(lotAdd_, 8, text(lines_, 8));
            step(lotAdd_);
        } else {
            changeOnHand(item, text(lines_, 5), text(lines_, 6), -quantity);
            krv::Decimal need = quantity;
            double value = 0;
            bindText(lots_, 1, item);
            std::vector<std::pair<long long, std::pair<krv::Decimal, krv::Decimal>>> taken;
            while (need > krv::Decimal(0) && sqlite3_step(lots_) == SQLITE_ROW) {
                const krv::Decimal lotQuantity = decimal(lots_, 1), used = decimal(lots_, 2);
                if (used >= lotQuantity) continue;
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
            unitCost = value / quantity.toDouble();
        }
        sqlite3_bind_int64(linePut_, 1, row);
        sqlite3_bind_double(linePut_, 2, unitCost);
        bindText(linePut_, 3, (quantity * krv::Decimal::fromDouble(unitCost)).rounded(4).toString(4));
        bindText(linePut_, 4, "INV");
        step(linePut_);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    sqlite3_stmt *tickets_, *lines_, *stock_, *stockPut_, *lots_, *lotPut_, *lotAdd_, *linePut_, *ticketPut_;
};

// Totals that both postings must leave alike: stock on hand, lots and their use, line values.
std::string totals(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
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

double secondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A fresh copy of the built company in a folder of its own.
void copyCompany(const std::string& from, const std::string& to) {
    for (const char* name : {"company.db", "company.db-wal", "company.db-shm"}) {
        std::filesystem::path source = std::filesystem::path(from) / name;
        if (std::filesystem::exists(source))
            std::filesystem::copy_file(source, std::filesystem::path(to) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace

int main() {
    krv::test::TempDataFolder built;
    const double buildSeconds = secondsOf(buildCompany);
    std::printf("built %d items, %d lots, %d adjustment lines in %.1f s\n", itemCount, itemCount * lotsPerItem,
                lineCount, buildSeconds);

    double ours = 1e9, raw = 1e9;
    for (int round = 1; round <= 3; ++round) {
        krv::test::TempDataFolder oursFolder, rawFolder;
        krv::closeSessionConnections();
        copyCompany(built.path(), oursFolder.path());
        copyCompany(built.path(), rawFolder.path());

        oursFolder.useOnThisThread();
        const double oursSeconds = secondsOf([] {
            GLO.TAGQUE.free();
            GLO.POSTTYPE = krv::PostingKind::adjustments;
            POSTINGCONTROL();
            if (GLO.POSTTYPE != krv::PostingKind::posted) throw std::runtime_error("posting failed");
        });
        krv::closeSessionConnections();

        const double rawSeconds = secondsOf([&] { RawPosting(rawFolder.path() + "/company.db").post(); });
        if (totals(oursFolder.path() + "/company.db") != totals(rawFolder.path() + "/company.db"))
            throw std::runtime_error("the two postings left different stock, lots or values");
        std::printf("round %d: ours %.3f s, raw SQLite %.3f s\n", round, oursSeconds, rawSeconds);
        ours = std::min(ours, oursSeconds);
        raw = std::min(raw, rawSeconds);
        built.useOnThisThread();
    }
    std::printf("ratio post_adjustments %.2f\n", ours / raw);
    return 0;
}
