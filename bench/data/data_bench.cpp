// Reading a 1,000,000-row item file through File and View, next to the same reads done
// with SQLite's C API on the same database in the same run; and adding a location as a form
// does (reserve its number and save it, then reserve another and give it up) next to one
// plain add of a location. Ends with
//   ratio get_by_key X
//   ratio key_scan_1000 X
//   ratio filtered_view X        (a filter over every row, whole records of the matches)
//   ratio key_scan_3_fields X    (1000 rows in key order, three fields of each)
//   ratio reserve_save_cancel X  (a form's add and a given-up add, divided by a plain add)
//   ratio burst_lookups X        (a report's run of 200 gets by key, raw SQLite in one transaction)
// (the others: ours divided by raw SQLite).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <string>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/thread_error.h"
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
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        // The build left its pages in the write-ahead log; a settled database has them in the file.
        sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE); PRAGMA cache_size=-65536; PRAGMA mmap_size=1073741824;",
                     nullptr, nullptr, nullptr);
        columns = krv::TableLayout::of(INMasterRecord::declaration()).selectList({});
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM INMaster WHERE ItemID = ?1").c_str(), -1, &get, nullptr);
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM INMaster WHERE ItemID >= ?1 ORDER BY ItemID LIMIT ?2").c_str(),
                           -1, &scan, nullptr);
        sqlite3_prepare_v2(db, ("SELECT " + columns + " FROM INMaster WHERE " + filterSql).c_str(), -1, &filtered, nullptr);
        sqlite3_prepare_v2(db, "SELECT ItemID, Description, OnHand FROM INMaster WHERE ItemID BETWEEN ?1 AND ?2 ORDER BY ItemID",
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
        raw = std::make_unique<Raw>(folder.path() + "/company.db");
    }
};

// Made on first use and dropped at the end of main, while the thread's data session lives.
std::unique_ptr<Fixture> fixtureSlot;

Fixture& fixture() {
    if (!fixtureSlot) fixtureSlot = std::make_unique<Fixture>();
    return *fixtureSlot;
}

std::vector<std::string> randomIds(int count) {
    std::mt19937 random(42);
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) ids.push_back(itemId(static_cast<int>(random() % (rowCount - scanLength))));
    return ids;
}

// One item read whole by its id, through the runtime and through the C API.
void getOurs(benchmark::State& state, const std::string& id) {
    INM.ItemID = id;
    if (INMaster.get(INMasterRecord::KeyItemID) != 0) state.SkipWithError("get failed");
    benchmark::DoNotOptimize(INM.OnHand.bytes[0]);
}

void getRaw(benchmark::State& state, Raw& raw, const std::string& id, unsigned char* record) {
    sqlite3_bind_text(raw.get, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
    if (sqlite3_step(raw.get) != SQLITE_ROW) state.SkipWithError("get failed");
    Raw::readRow(raw.get, record);
    sqlite3_reset(raw.get);
    benchmark::DoNotOptimize(record[0]);
}

void getByKeyOurs(benchmark::State& state) {
    fixture();
    auto ids = randomIds(4096);
    std::size_t i = 0;
    for (auto _ : state) getOurs(state, ids[i++ & 4095]);
}

void getByKeyRaw(benchmark::State& state) {
    Raw& raw = *fixture().raw;
    auto ids = randomIds(4096);
    unsigned char record[1203];
    std::size_t i = 0;
    for (auto _ : state) getRaw(state, raw, ids[i++ & 4095], record);
}

void keyScanOurs(benchmark::State& state) {
    fixture();
    auto ids = randomIds(256);
    std::size_t i = 0;
    for (auto _ : state) {
        INM.ItemID = ids[i++ & 255];
        if (INMaster.set(INMasterRecord::KeyItemID) != 0) state.SkipWithError("set failed");
        for (int n = 0; n < scanLength; ++n) {
            if (INMaster.next() != 0) state.SkipWithError("next failed");
        }
        benchmark::DoNotOptimize(INM.OnHand.bytes[0]);
    }
}

void keyScanRaw(benchmark::State& state) {
    Raw& raw = *fixture().raw;
    auto ids = randomIds(256);
    unsigned char record[1203];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& id = ids[i++ & 255];
        sqlite3_bind_text(raw.scan, 1, id.data(), static_cast<int>(id.size()), SQLITE_STATIC);
        sqlite3_bind_int(raw.scan, 2, scanLength);
        int rows = 0;
        while (sqlite3_step(raw.scan) == SQLITE_ROW) {
            Raw::readRow(raw.scan, record);
            ++rows;
        }
        sqlite3_reset(raw.scan);
        if (rows != scanLength) state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(record[0]);
    }
}

void filteredViewOurs(benchmark::State& state) {
    fixture();
    krv::Bindings& bindings = krv::Bindings::current();
    bindings.bind("INM:OnHand", INM.OnHand);
    bindings.bind("INM:Category", INM.Category);
    bindings.bind("INM:Active", INM.Active);
    krv::View view(INMaster);
    if (view.filter(filterText) != 0) state.SkipWithError("filter refused");
    for (auto _ : state) {
        view.set();
        int rows = 0;
        while (view.next() == 0) ++rows;
        if (rows != filteredRows) state.SkipWithError("filtered view read the wrong rows");
        benchmark::DoNotOptimize(INM.OnHand.bytes[0]);
    }
}

void filteredViewRaw(benchmark::State& state) {
    Raw& raw = *fixture().raw;
    unsigned char record[1203];
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(raw.filtered) == SQLITE_ROW) {
            Raw::readRow(raw.filtered, record);
            ++rows;
        }
        sqlite3_reset(raw.filtered);
        if (rows != filteredRows) state.SkipWithError("filtered query read the wrong rows");
        benchmark::DoNotOptimize(record[0]);
    }
}

void keyScan3Ours(benchmark::State& state) {
    fixture();
    auto ids = randomIds(256);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& low = ids[i++ & 255];
        krv::View view(INMaster);
        view.orderBy(INMasterRecord::KeyItemID);
        view.fields("INM:ItemID,INM:Description,INM:OnHand");
        view.rangeBetween("INM:ItemID", low, itemId(std::stoi(low.substr(2)) + scanLength - 1));
        view.set();
        int rows = 0;
        while (view.next() == 0) ++rows;
        if (rows != scanLength) state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(INM.OnHand.bytes[0]);
    }
}

void keyScan3Raw(benchmark::State& state) {
    Raw& raw = *fixture().raw;
    auto ids = randomIds(256);
    unsigned char record[1203];
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& low = ids[i++ & 255];
        const std::string high = itemId(std::stoi(low.substr(2)) + scanLength - 1);
        sqlite3_bind_text(raw.scan3, 1, low.data(), static_cast<int>(low.size()), SQLITE_STATIC);
        sqlite3_bind_text(raw.scan3, 2, high.data(), static_cast<int>(high.size()), SQLITE_STATIC);
        int rows = 0;
        while (sqlite3_step(raw.scan3) == SQLITE_ROW) {
            Raw::readRow(raw.scan3, record);
            ++rows;
        }
        sqlite3_reset(raw.scan3);
        if (rows != scanLength) state.SkipWithError("scan failed");
        benchmark::DoNotOptimize(record[0]);
    }
}

// A report's inner loop: each line looks up an item by key and uses a field of it.
constexpr int lookupsPerReport = 200;

void burstLookupsOurs(benchmark::State& state) {
    fixture();
    auto ids = randomIds(4096);
    std::size_t i = 0;
    for (auto _ : state) {
        for (int n = 0; n < lookupsPerReport; ++n) getOurs(state, ids[i++ & 4095]);
    }
}

void burstLookupsRaw(benchmark::State& state) {
    Raw& raw = *fixture().raw;
    auto ids = randomIds(4096);
    unsigned char record[1203];
    std::size_t i = 0;
    for (auto _ : state) {
        sqlite3_exec(raw.db, "BEGIN", nullptr, nullptr, nullptr);
        for (int n = 0; n < lookupsPerReport; ++n) getRaw(state, raw, ids[i++ & 4095], record);
        sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// A new location with a unique id for each call.
void primeLocation() {
    static long next = 0;
    INLoc.clear();
    INL.LocationID = "L" + std::to_string(++next);
    INL.Description = "Benchmark location";
    INL.Type = "W";
}

void openLocations(benchmark::State& state) {
    fixture();
    if (!INLoc.isOpen() && INLoc.open() != 0) state.SkipWithError("open failed");
}

void reserveSaveCancel(benchmark::State& state) {
    openLocations(state);
    for (auto _ : state) {
        primeLocation();
        if (INLoc.reserve() != 0 || INLoc.add() != 0) state.SkipWithError("save failed");
        primeLocation();
        if (INLoc.reserve() != 0 || INLoc.cancelReserve() != 0) state.SkipWithError("cancel failed");
    }
}

void plainInsert(benchmark::State& state) {
    openLocations(state);
    for (auto _ : state) {
        primeLocation();
        if (INLoc.add() != 0) state.SkipWithError("add failed");
    }
}

// Keeps each benchmark's best time per iteration over its rounds for the ratio lines.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            std::string name = run.benchmark_name();
            name = name.substr(0, name.find('/'));
            auto [slot, fresh] = times.emplace(name, run.GetAdjustedRealTime());
            if (!fresh) slot->second = std::min(slot->second, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    // Ours and raw take turns, three rounds, so that a busy machine weighs on both alike.
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("getByKeyOurs", getByKeyOurs)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("getByKeyRaw", getByKeyRaw)->Arg(round)->MinTime(0.3);
    }
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("keyScanOurs", keyScanOurs)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("keyScanRaw", keyScanRaw)->Arg(round)->MinTime(0.3);
    }
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("filteredViewOurs", filteredViewOurs)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("filteredViewRaw", filteredViewRaw)->Arg(round)->MinTime(0.3);
    }
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("keyScan3Ours", keyScan3Ours)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("keyScan3Raw", keyScan3Raw)->Arg(round)->MinTime(0.3);
    }
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("reserveSaveCancel", reserveSaveCancel)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("plainInsert", plainInsert)->Arg(round)->MinTime(0.3);
    }
    for (int round = 1; round <= 3; ++round) {
        benchmark::RegisterBenchmark("burstLookupsOurs", burstLookupsOurs)->Arg(round)->MinTime(0.3);
        benchmark::RegisterBenchmark("burstLookupsRaw", burstLookupsRaw)->Arg(round)->MinTime(0.3);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char* name, const char* ours, const char* raw) {
        auto a = reporter.times.find(ours), b = reporter.times.find(raw);
        if (a != reporter.times.end() && b != reporter.times.end() && b->second > 0) {
            std::printf("ratio %s %.2f\n", name, a->second / b->second);
        }
    };
    ratio("get_by_key", "getByKeyOurs", "getByKeyRaw");
    ratio("key_scan_1000", "keyScanOurs", "keyScanRaw");
    ratio("filtered_view", "filteredViewOurs", "filteredViewRaw");
    ratio("key_scan_3_fields", "keyScan3Ours", "keyScan3Raw");
    ratio("reserve_save_cancel", "reserveSaveCancel", "plainInsert");
    ratio("burst_lookups", "burstLookupsOurs", "burstLookupsRaw");
    std::fflush(stdout);
    if (INLoc.isOpen() && INLoc.close() != 0) std::fprintf(stderr, "close failed\n");
    fixtureSlot.reset();
    benchmark::Shutdown();
    return 0;
}
