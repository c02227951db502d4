/*
 * Builds a large company database in a folder once and reuses it on later runs. useBenchCompany
 * creates the database if needed, points the thread's data session at it, and adds stock rows
 * under their own marker file. Unless the main marker exists, it then opens the record files and
 * fills items, prices, places, lots, tickets and neighbouring files inside one write transaction,
 * with one Numbers sequence shared across the calls. Marker files, written only after a
 * transaction returns success, are what make later runs skip the work. The add calls must keep
 * their order, because each draws from the same sequence.
 */
#include "bench/reports/bench_company.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "records/records.h"
#include "records/short_write.h"

namespace krv::bench {
namespace {

constexpr int items = 10000;
constexpr int locations = 50;
constexpr int areasPerLocation = 20;
constexpr int lotsPerItem = 30;
constexpr int tickets = 100000;
constexpr int linesPerTicket = 10;
constexpr int receivablesLines = 200000;
constexpr int purchaseOrderLines = 50000;
constexpr int serialNumbers = 5000;
constexpr const char* madeMark = "bench-company-2.done";   // 2: with sales prices
constexpr int stockRowsPerItem = 5;            // at 5 of the locations; every 17th item has none
constexpr int orphanStockRows = 20;            // stock rows of items that are not on file
constexpr const char* stockMark = "bench-stock.done";

void check(int code) {
    if (code != 0) throw std::runtime_error("bench company: " + threadError().text);
}

// The same numbers every run.
class Numbers {
public:
    // Steps a 64-bit state that wraps modulo 2^64, takes its top 31 bits, and reduces them modulo
    // `below`, which must be nonzero; next(200) gives 0 to 199.
    unsigned next(unsigned below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state_ >> 33) % below);
    }

private:
    // A fixed seed, so every new Numbers replays the same sequence, and the same calls in the same
    // order make the same rows.
    unsigned long long state_ = 20261215;
};

std::string itemId(int n) {
    char id[16];
    // Every 97th id is lower-case: n = 0 gives "it00000" and n = 1 gives "IT00001".
    std::snprintf(id, sizeof id, n % 97 == 0 ? "it%05d" : "IT%05d", n);
    return id;
}

// No padding: numbered("LOC", 7) is "LOC7", and numbered("LOC", 10) is "LOC10".
std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

void addItems(Numbers& numbers) {
    for (int n = 0; n < items; ++n) {
        INMaster.clear();
        INM.ItemID = itemId(n);
        INM.Description = "Bench item " + std::to_string(n);
        INM.Unit = "EA";
        // n = 0, 89, 178 and so on get "zz-misc"; the rest get CAT0 to CAT39 from n % 40.
        INM.Category = n % 89 == 0 ? "zz-misc" : numbered("CAT", n % 40);
        // OnHand ranges from -20 to 179, so some items are short.
        INM.OnHand = Decimal(static_cast<long long>(numbers.next(200)) - 20);
        INM.OnOrder = Decimal(static_cast<long long>(numbers.next(50)));
        // Every fifth item takes a default Decimal and draws no number, so the draws for the later
        // fields shift only on the other items.
        INM.ReOrderLevel = n % 5 == 0 ? Decimal() : Decimal(static_cast<long long>(numbers.next(150)));
        // A draw of 0 out of 10 makes about one item in ten inactive.
        INM.Active = numbers.next(10) == 0 ? 0 : 1;
        check(INMaster.add());
    }
}

// None, one or two price levels per item, in turn.
void addPrices() {
    for (int n = 0; n < items; ++n) {
        // n % 3 picks the levels: n = 0 gets none, n = 1 gets level 1, n = 2 gets levels 1 and 2,
        // which comes to 3,333 + 6,666 = 9,999 price rows.
        for (int level = 1; level <= n % 3; ++level) {
            INPrice.clear();
            INP.ItemID = itemId(n);
            INP.Level = static_cast<std::uint8_t>(level);
            // For example, n = 1001 at level 1 gives (1 × 100 + 25) / 100 = 1.25.
            INP.Price = Decimal(static_cast<long long>(n % 1000 * 100 + level * 25)) / Decimal(100);
            check(INPrice.add());
        }
    }
}

void addPlaces() {
    for (int l = 0; l < locations; ++l) {
        INLoc.clear();
        INL.LocationID = numbered("LOC", l);
        INL.Description = "Bench location " + std::to_string(l);
        // LOC0, LOC5 and every fifth location are type "T"; the others are "W".
        INL.Type = l % 5 == 0 ? "T" : "W";
        check(INLoc.add());
        for (int a = 0; a < areasPerLocation; ++a) {
            INBin.clear();
            // Takes the location id just set, so each location gets areas A0 to A19.
            INBN.LocationID = INL.LocationID;
            INBN.BinID = numbered("A", a);
            INBN.Description = "Area " + std::to_string(a);
            check(INBin.add());
        }
    }
}

void addLots(Numbers& numbers) {
    for (int n = 0; n < items; ++n) {
        for (int lot = 0; lot < lotsPerItem; ++lot) {
            INPurch.clear();
            INPU.ItemID = itemId(n);
            // Lot dates step by 10: lot 0 falls on 79000 and lot 29 on 79290.
            INPU.Date = 79000 + lot * 10;
            INPU.Quantity = Decimal(static_cast<long long>(numbers.next(40) + 1));
            // Used is drawn apart from the quantity, so a lot can have more used than bought, for
            // example 1 against 19.
            INPU.QuantityUsed = Decimal(static_cast<long long>(numbers.next(20)));
            INPU.UnitCost = 1.0 + numbers.next(5000) / 100.0;
            // Location and area are drawn independently, but both fall within the ranges addPlaces
            // made.
            INPU.LocationID = numbered("LOC", static_cast<int>(numbers.next(locations)));
            INPU.BinID = numbered("A", static_cast<int>(numbers.next(areasPerLocation)));
            check(INPurch.add());
        }
    }
}

void addTickets(Numbers& numbers) {
    for (int t = 1; t <= tickets; ++t) {
        INTicket.clear();
        INT.TicketID = static_cast<std::uint32_t>(t);
        // Batches cycle from 1 to 200: t = 199 gives 200, and t = 200 gives 1.
        INT.BatchID = static_cast<std::uint16_t>(1 + t % 200);
        INT.Posted = 1;
        INT.Type = "T";
        // Forty tickets a day: t = 1 to 39 fall on 80000, and t = 40 starts 80001.
        INT.Date = 80000 + t / 40;
        check(INTicket.add());
        for (int l = 0; l < linesPerTicket; ++l) {
            INTkDet.clear();
            INTD.TicketID = static_cast<std::uint32_t>(t);
            INTD.ItemID = itemId(static_cast<int>(numbers.next(items)));
            INTD.Type = "Job";
            INTD.JobID = numbered("JOB", static_cast<int>(numbers.next(300)));
            INTD.LocationFrom = numbered("LOC", static_cast<int>(numbers.next(locations)));
            INTD.Quantity = Decimal(static_cast<long long>(numbers.next(30) + 1));
            check(INTkDet.add());
        }
    }
}

void addNeighbours(Numbers& numbers) {
    for (int n = 0; n < receivablesLines; ++n) {
        ARDetail.clear();
        // 1 + n / 5 puts five lines on each invoice, which makes 40,000 invoices.
        ARD.InvoiceID = 1 + n / 5;
        ARD.ItemID = itemId(static_cast<int>(numbers.next(items)));
        ARD.Quantity = Decimal(static_cast<long long>(numbers.next(20) + 1));
        ARD.UnitPrice = Decimal(static_cast<long long>(numbers.next(900) + 10));
        ARD.InventoryFlag = 1;
        check(ARDetail.add());
    }
    for (int n = 0; n < purchaseOrderLines; ++n) {
        PODetail.clear();
        // Five lines per order as well, which makes 10,000 purchase orders.
        POD.POID = 1 + n / 5;
        POD.ItemID = itemId(static_cast<int>(numbers.next(items)));
        POD.OrderQuantity = Decimal(static_cast<long long>(numbers.next(100) + 1));
        POD.UnitCost = 1.0 + numbers.next(5000) / 100.0;
        check(PODetail.add());
    }
    for (int n = 1; n <= serialNumbers; ++n) {
        INSerial.clear();
        INS.SerialID = n;
        INS.SerialNo = "SN" + std::to_string(100000 + n);
        check(INSerial.add());
    }
}

// The stock rows, made apart from the rest so that a company made before them gets them too.
void addStockRows(const std::string& folder) {
    // Runs before the main marker check and starts its own Numbers, so the stock rows come out the
    // same whether or not the rest was built in this run.
    if (std::filesystem::exists(std::filesystem::path(folder) / stockMark)) return;
    check(openFiles({&INItem}));
    Numbers numbers;
    check(inWriteTransaction({&INItem}, [&] {
        for (int n = 0; n < items; ++n) {
            // Skips n = 0, 17 … 9996, which is 589 items, so 9,411 × 5 = 47,055 rows are added
            // here, before the 20 orphans.
            if (n % 17 == 0) continue;
            for (int k = 0; k < stockRowsPerItem; ++k) {
                INItem.clear();
                INI.ItemID = itemId(n);
                // The five locations lie 10 apart and never repeat, since k × 10 < 50: n = 3 gets
                // LOC3, LOC13, LOC23, LOC33 and LOC43.
                INI.LocationID = numbered("LOC", (n + k * 10) % locations);
                INI.BinID = numbered("A", static_cast<int>(numbers.next(areasPerLocation)));
                INI.QuantityOnHand = Decimal(static_cast<long long>(numbers.next(60)) - 5);
                check(INItem.add());
            }
        }
        for (int n = 0; n < orphanStockRows; ++n) {
            INItem.clear();
            // "GONE0" to "GONE19" can match no item, since every item id begins "IT" or "it".
            INI.ItemID = numbered("GONE", n);
            INI.LocationID = "LOC0";
            INI.BinID = "A0";
            INI.QuantityOnHand = Decimal(static_cast<long long>(numbers.next(60)));
            check(INItem.add());
        }
        return 0;
    }));
    // check throws before this line when the transaction fails, so no marker is written and the
    // next run tries again.
    std::ofstream(std::filesystem::path(folder) / stockMark) << "made\n";
}

}  // namespace

void useBenchCompany(const std::string& folder) {
    std::filesystem::create_directories(folder);
    // When creation fails, throws with the recorded code, or with 2 when none was recorded.
    if (!createCompanyDatabase(folder)) check(errorCode() ? errorCode() : 2);
    // Comes before addStockRows, whose files must open in this folder.
    setDataFolder(folder);
    addStockRows(folder);
    if (std::filesystem::exists(std::filesystem::path(folder) / madeMark)) return;
    std::fprintf(stderr, "making the bench company in %s (once)\n", folder.c_str());
    check(openFiles({&INMaster, &INPrice, &INLoc, &INBin, &INPurch, &INTicket, &INTkDet, &ARDetail, &PODetail,
                     &INSerial, &POLimits}));
    Numbers numbers;
    // The order of these calls fixes every row: addItems, addLots, addTickets and addNeighbours
    // all draw from `numbers`, so moving one changes the rows of all the calls after it.
    check(inWriteTransaction({&INMaster}, [&] {
        addItems(numbers);
        addPrices();
        addPlaces();
        addLots(numbers);
        addTickets(numbers);
        addNeighbours(numbers);
        return 0;
    }));
    std::ofstream(std::filesystem::path(folder) / madeMark) << "made\n";
}

}  // namespace krv::bench
