// Reading a 1,000,000-row item file through File and View, next to the same reads done
// with SQLite's C API on the same database in the same run; and adding a location as a form
// does (reserve its number and save it, then reserve another and give it up) next to one
// plain add of a location, on a settled database (the build's connection closed). Each figure
// runs each side once untimed, then its rounds together, ours and its reference back to back in
// every round (their order alternating), so that both sides read warm. Ends with
//   ratio get_by_key X
//   ratio key_scan_1000 X
//   ratio filtered_view X        (a filter over every row, whole records of the matches)
//   ratio key_scan_3_fields X    (100,000 rows in key order through a view, three fields of each; goal 1.5)
//   ratio file_scan_3_fields X   (the same rows read through the file in key order, naming the fields; goal 1.5)
//   ratio plain_scan_3_fields X  (the same by plain set and next, the fields named once on the file; goal 1.5)
//   ratio reserve_save_cancel X  (a form's add and a given-up add, divided by a plain add)
//   ratio burst_lookups X        (a report's run of 200 gets by key, raw SQLite in one transaction)
// (the others: ours divided by raw SQLite), the median over the rounds; it fails when a
// figure with a goal misses it. The three scans with a goal are judged on processor time
// (their wall time printed beside it), so that another program busy on the machine does not
// decide them.
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/paired_rounds.h"
#include "bench/support/raw_sqlite.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/internal/table_layout.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/data/view.h"
#include "records/in_loc.h"
#include "records/in_master.h"
#include "tests/support/temp_data_folder.h"

namespace {

constexpr int rowCount = 1'000'000;
constexpr int scanLength = 1000;
constexpr int narrowScanLength = 100'000;
constexpr int rounds = 7;

// The filter as a person would give it, and the same test written by hand in SQL.
constexpr const char* filterText = "INM:OnHand >= 70 AND INM:Category = 'Plumbing' AND INM:Active = 1";
constexpr const char* filterSql = "CAST(OnHand AS REAL) >= 70 AND Category = 'Plumbing' AND Active = 1";
constexpr int filteredRows = 12'987 * 7;  // OnHand is n % 77: 70..76 in each full cycle of 77

std::string itemId(int n) {
    char id[16];
    std::snprintf(id, sizeof id, "IT%07d", n);
    return id;
}

// Fills the file once, in one transaction, with items added out of key order.
void buildItems() {
    if (INMaster.open() != 0) throw std::runtime_error(krv::threadError().text);
    if (krv::beginTransaction(5, {&INMaster}) != 0) throw std::runtime_error(krv::threadError().text);
    for (int i = 0; i < rowCount; ++i) {
        // Stripes: row i holds key (i % 1000) * 1000 + i / 1000, so consecutive keys lie
        // 1000 rows apart in the table while the key index grows in a few hot places.
        const int n = (i % 1000) * 1000 + i / 1000;
        INMaster.clear();
        INM.RecordID = static_cast<std::uint32_t>(i + 1);
        INM.ItemID = itemId(n);
        INM.Description = "Copper fitting, 3/4 inch, lead free, item " + std::to_string(n);
        INM.Unit = "EA";
        INM.Category = "Plumbing";
        INM.Quantity = krv::Decimal(n % 500);
        INM.LastCost = krv::Decimal::fromParts(n % 100000, 4);
        INM.OnHand = krv::Decimal(n % 77);
        INM.ReOrderLevel = krv::Decimal(10);
        INM.DateChanged = 82000 + n % 300;
        INM.DefaultPickMethod = "FIFO";
        INM.AverageCost = 1.25 * (n % 40);
        INM.UD1 = "Aisle " + std::to_string(n % 30);
        INM.Active = 1;
        INM.AssemblyType = "N";
        INM.DefaultPurchasePrice = krv::Decimal::fromParts(n % 1000000, 3);
        if (INMaster.add() != 0) throw std::runtime_error(krv::threadError().text);
    }
    if (krv::commitTransaction() != 0) throw std::runtime_error(krv::threadError().text);
}

// The same database through SQLite's C API, connection set up as the runtime's is.
struct Raw {
    sqlite3* db = nullptr;
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* scan = nullptr;
    sqlite3_stmt* filtered = nullptr;
    sqlite3_stmt* scan3 = nullptr;
    std::string columns;

    explicit Raw(const std::string& path) {
        krv::bench::openCompany(path, &db, SQLITE_OPEN_READWRITE);
        sqlite3_exec(db,
                     "PRAGMA synchronous=FULL; PRAGMA cache_size=-65536; "
                     "PRAGMA mmap_size=1073741824; PRAGMA temp_store=MEMORY;",
                     nullptr, nullptr, nullptr);
        columns = krv::TableLayout::of(INMasterRecord::declaration()).selectList({});
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM INMaster WHERE ItemID COLLATE KRV1252 = ?1").c_str(), -1,
                           &get, nullptr);
        sqlite3_prepare_v2(
            db,
            ("SELECT " + columns +
             " FROM INMaster WHERE ItemID COLLATE KRV1252 >= ?1 ORDER BY ItemID COLLATE KRV1252 LIMIT ?2")
                .c_str(),
            -1, &scan, nullptr);
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM INMaster WHERE " + filterSql).c_str(), -1, &filtered, nullptr);
        sqlite3_prepare_v2(db,
                           "SELECT ItemID, Description, OnHand FROM INMaster WHERE ItemID COLLATE KRV1252 BETWEEN ?1 "
                           "AND ?2 ORDER BY ItemID COLLATE KRV1252",
                           -1, &scan3, nullptr);
    }
    ~Raw() {
        sqlite3_finalize(get);
        sqlite3_finalize(scan);
        sqlite3_finalize(filtered);
        sqlite3_finalize(scan3);
        sqlite3_close(db);
    }

    // Copies every column of the current row into a record-sized buffer.
    static void readRow(sqlite3_stmt* stmt, unsigned char* record) {
        int count = sqlite3_column_count(stmt);
        std::size_t at = 0;
        for (int c = 0; c < count; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: {
                    auto v = sqlite3_column_int64(stmt, c);
                    std::memcpy(record + at % 1100, &v, 4);
                    at += 4;
                    break;
                }
                case SQLITE_FLOAT: {
                    double v = sqlite3_column_double(stmt, c);
                    std::memcpy(record + at % 1100, &v, 8);
                    at += 8;
                    break;
                }
                case SQLITE_NULL: break;
                default: {
                    const void* p = sqlite3_column_blob(stmt, c);
                    auto n = static_cast<std::size_t>(sqlite3_column_bytes(stmt, c));
                    n = std::min<std::size_t>(n, 100);
                    std::memcpy(record + at % 1100, p, n);
                    at += n;
                }
            }
        }
    }
};

struct Fixture {
    krv::test::TempDataFolder folder;
    std::unique_ptr<Raw> raw;
    Fixture() {
        const auto start = std::chrono::steady_clock::now();
        buildItems();
        std::printf("built %d rows in %.1f s\n", rowCount,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // Closed, the build's connection moves its pages from the write-ahead log into the
        // database, where both sides read them.
        krv::closeSessionConnections();
        raw = std::make_unique<Raw>(folder.path() + "/company.db");
        if (INMaster.open() != 0) throw std::runtime_error(krv::threadError().text);
    }
};

std::vector<std::string> randomIds(int count) {
    std::mt19937 random(42);
    std::vector<std::string> ids;
    ids.reserve(count);
    for (int i = 0; i < count; ++i) ids.push_back(itemId(static_cast<int>(random() % (rowCount - scanLength))));
    return ids;
}

// A report's inner loop: each line looks up an item by key and uses a field of it.
constexpr std::size_t lookupsPerReport = 200;

// A new location with a unique id for each call.
void primeLocation() {
    static long next = 0;
    INLoc.clear();
    INL.LocationID = "L" + std::to_string(++next);
    INL.Description = "Benchmark location";
    INL.Type = "W";
}

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

// One item read whole by its id, through the runtime and through the C API.
void getOurs(const std::string& id) {
    INM.ItemID = id;
    check(INMaster.get(INMasterRecord::KeyItemID) == 0, "get failed");
}

// Steps `stmt` to its end, copying each row as a record; the rows read.
int readAll(sqlite3_stmt* stmt, unsigned char* record) {
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        Raw::readRow(stmt, record);
        ++rows;
    }
    sqlite3_reset(stmt);
    return rows;
}

void getRaw(Raw& raw, const std::string& id, unsigned char* record) {
    sqlite3_bind_text(raw.get, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    check(sqlite3_step(raw.get) == SQLITE_ROW, "get failed");
    Raw::readRow(raw.get, record);
    sqlite3_reset(raw.get);
}

// A side of a figure: the same amount of work each time it is called.
using Work = std::function<void()>;

struct Figure {
    krv::bench::PairedRatio ratio;
    Work ours, reference;
};

std::vector<Figure> figures(Fixture& fixture) {
    Raw& raw = *fixture.raw;
    auto ids = std::make_shared<std::vector<std::string>>(randomIds(4096));
    auto record = std::make_shared<std::vector<unsigned char>>(1203);
    std::vector<Figure> all;

    all.push_back({krv::bench::PairedRatio("get_by_key"),
                   [ids] { for (const std::string& id : *ids) getOurs(id); },
                   [&raw, ids, record] { for (const std::string& id : *ids) getRaw(raw, id, record->data()); }});

    all.push_back({krv::bench::PairedRatio("key_scan_1000"),
                   [ids] {
                       for (int scan = 0; scan < 64; ++scan) {
                           INM.ItemID = (*ids)[static_cast<std::size_t>(scan)];
                           check(INMaster.set(INMasterRecord::KeyItemID) == 0, "set failed");
                           for (int n = 0; n < scanLength; ++n) check(INMaster.next() == 0, "next failed");
                       }
                   },
                   [&raw, ids, record] {
                       for (int scan = 0; scan < 64; ++scan) {
                           const std::string& id = (*ids)[static_cast<std::size_t>(scan)];
                           sqlite3_bind_text(raw.scan, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
                           sqlite3_bind_int(raw.scan, 2, scanLength);
                           check(readAll(raw.scan, record->data()) == scanLength, "scan failed");
                       }
                   }});

    all.push_back({krv::bench::PairedRatio("filtered_view"),
                   [] {
                       krv::Bindings& bindings = krv::Bindings::current();
                       bindings.bind("INM:OnHand", INM.OnHand);
                       bindings.bind("INM:Category", INM.Category);
                       bindings.bind("INM:Active", INM.Active);
                       krv::View view(INMaster);
                       check(view.filter(filterText) == 0, "filter refused");
                       check(view.set() == 0, "filtered view not set");
                       int rows = 0;
                       while (view.next() == 0) ++rows;
                       check(rows == filteredRows, "filtered view read the wrong rows");
                   },
                   [&raw, record] {
                       check(readAll(raw.filtered, record->data()) == filteredRows, "filtered query read the wrong rows");
                   }});

    // A report's pass over a range of the file that names the three fields it prints, and
    // the same three columns of the range queried by hand.
    const std::string low = itemId(123'456), high = itemId(123'456 + narrowScanLength - 1);
    const Work threeColumns = [&raw, low, high, record] {
        sqlite3_bind_text(raw.scan3, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.scan3, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
        check(readAll(raw.scan3, record->data()) == narrowScanLength, "scan failed");
    };
    all.push_back({krv::bench::PairedRatio("key_scan_3_fields", 1.5, krv::bench::Judged::onProcessorTime),
                   [low, high] {
                       krv::View view(INMaster);
                       check(view.orderBy(INMasterRecord::KeyItemID) == 0 &&
                                 view.fields("INM:ItemID,INM:Description,INM:OnHand") == 0 &&
                                 view.rangeBetween("INM:ItemID", low, high) == 0 && view.set() == 0,
                             "scan not set");
                       int rows = 0;
                       while (view.next() == 0) ++rows;
                       check(rows == narrowScanLength, "scan failed");
                   },
                   threeColumns});
    all.push_back(
        {krv::bench::PairedRatio("file_scan_3_fields", 1.5, krv::bench::Judged::onProcessorTime),
         [low] {
             INM.ItemID = low;
             check(INMaster.set(INMasterRecord::KeyItemID, &INMasterRecord::Description, &INMasterRecord::OnHand) == 0,
                   "set failed");
             for (int n = 0; n < narrowScanLength; ++n) check(INMaster.next() == 0, "next failed");
         },
         threeColumns});

    all.push_back({krv::bench::PairedRatio("plain_scan_3_fields", 1.5, krv::bench::Judged::onProcessorTime),
                   [low] {
                       check(INMaster.readFields(&INMasterRecord::Description, &INMasterRecord::OnHand) == 0,
                             "fields not named");
                       INM.ItemID = low;
                       check(INMaster.set(INMasterRecord::KeyItemID) == 0, "set failed");
                       for (int n = 0; n < narrowScanLength; ++n) check(INMaster.next() == 0, "next failed");
                       INMaster.readWholeRecords();
                   },
                   threeColumns});

    all.push_back({krv::bench::PairedRatio("reserve_save_cancel"),
                   [] {
                       for (int n = 0; n < 100; ++n) {
                           primeLocation();
                           check(INLoc.reserve() == 0 && INLoc.add() == 0, "save failed");
                           primeLocation();
                           check(INLoc.reserve() == 0 && INLoc.cancelReserve() == 0, "cancel failed");
                       }
                   },
                   [] {
                       for (int n = 0; n < 100; ++n) {
                           primeLocation();
                           check(INLoc.add() == 0, "add failed");
                       }
                   }});

    all.push_back({krv::bench::PairedRatio("burst_lookups"),
                   [ids] {
                       for (std::size_t n = 0; n < lookupsPerReport; ++n) getOurs((*ids)[n]);
                   },
                   [&raw, ids, record] {
                       sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
                       for (std::size_t n = 0; n < lookupsPerReport; ++n) getRaw(raw, (*ids)[n], record->data());
                       sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
                   }});
    return all;
}

}  // namespace

int main() {
    bool met = true;
    try {
        Fixture fixture;
        check(INLoc.open() == 0, "open failed");
        std::vector<Figure> all = figures(fixture);
        // A figure's rounds run together, after each side once untimed, so that both read
        // from a cache the figure itself filled and no other figure's reads emptied.
        for (Figure& figure : all) {
            figure.ours();
            figure.reference();
            for (int round = 1; round <= rounds; ++round) {
                krv::bench::Timing ours, reference;
                if (round % 2) {
                    ours = krv::bench::timed(figure.ours);
                    reference = krv::bench::timed(figure.reference);
                } else {
                    reference = krv::bench::timed(figure.reference);
                    ours = krv::bench::timed(figure.ours);
                }
                figure.ratio.add(ours, reference);
            }
        }
        for (const Figure& figure : all) figure.ratio.report();
        for (const Figure& figure : all) {
            figure.ratio.ratioLine();
            met = met && figure.ratio.met();
        }
        check(INLoc.close() == 0, "close failed");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
    return met ? 0 : 1;
}
