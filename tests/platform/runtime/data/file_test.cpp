#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/internal/collations.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

using Codes = std::vector<std::string>;

class KeyOrder : public DataTest {};

TEST_F(KeyOrder, EveryKeyReadsInItsDeclaredOrderBothWays) {
    addSampleParts();
    struct Case {
        const char* key;
        const KeyRef& ref;
        Codes expected;
    };
    const Case cases[] = {
        {"record id", PartRecord::KeyRecordID, {"b1", "A2", "c3", "a10", "B0"}},
        {"case-insensitive code", PartRecord::KeyCode, {"a10", "A2", "B0", "b1", "c3"}},
        {"price descending, then name", PartRecord::KeyPriceDesc, {"a10", "c3", "b1", "B0", "A2"}},
        {"date (none first), rank descending", PartRecord::KeyAddedRank, {"A2", "a10", "c3", "b1", "B0"}},
        {"name with duplicates, case-sensitive", PartRecord::KeyName, {"c3", "b1", "a10", "A2", "B0"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Parts.setToStart(c.ref), 0);
        EXPECT_EQ(codes(Parts, PRT, &File::next), c.expected) << c.key;
        EXPECT_EQ(errorCode(), errors::recordNotAvailable);
        ASSERT_EQ(Parts.setToStart(c.ref), 0);
        Codes backwards = c.expected;
        std::reverse(backwards.begin(), backwards.end());
        EXPECT_EQ(codes(Parts, PRT, &File::previous), backwards) << c.key;
    }
}

TEST_F(KeyOrder, SetPositionsAtTheBufferValue) {
    addSampleParts();
    Parts.clear();
    PRT.Code = "B";
    ASSERT_EQ(Parts.set(PartRecord::KeyCode), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::next), (Codes{"B0", "b1", "c3"}));
    PRT.Code = "B";
    ASSERT_EQ(Parts.set(PartRecord::KeyCode), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::previous), (Codes{"A2", "a10"}));

    Parts.clear();
    PRT.Price = Decimal(12);
    PRT.Name = "B";  // 12.00 lies after both 12.50 rows in descending order
    ASSERT_EQ(Parts.set(PartRecord::KeyPriceDesc), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::next), (Codes{"B0", "A2"}));

    Parts.clear();
    PRT.Added = 82000;
    PRT.Rank = 5;
    ASSERT_EQ(Parts.set(PartRecord::KeyAddedRank), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::next), (Codes{"b1", "B0"}));

    // No date sorts first; rank 4 lies after A2's rank 5 in descending order.
    Parts.clear();
    PRT.Rank = 4;
    ASSERT_EQ(Parts.set(PartRecord::KeyAddedRank), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::next), (Codes{"a10", "c3", "b1", "B0"}));
    Parts.clear();
    PRT.Rank = 4;
    ASSERT_EQ(Parts.set(PartRecord::KeyAddedRank), 0);
    EXPECT_EQ(codes(Parts, PRT, &File::previous), (Codes{"A2"}));
}

TEST_F(KeyOrder, ReadingGoesOnFromTheLastRowAcrossDirectionChangesAndWrites) {
    addSampleParts();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    ASSERT_EQ(Parts.next(), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Code.clipped(), "B0");
    ASSERT_EQ(Parts.previous(), 0);
    EXPECT_EQ(PRT.Code.clipped(), "A2");

    // Rewriting each row while scanning neither skips nor repeats one, and rows added
    // ahead of the position are read.
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyName), 0);
    Codes seen;
    while (Parts.next() == 0) {
        seen.push_back(PRT.Code.clipped());
        PRT.Weight = 1.5;
        ASSERT_EQ(Parts.put(), 0) << threadError().text;
        if (seen.size() == 1) {
            PartRecord saved = PRT;
            fillPart(PRT, {"z9", "Zz", "1.00", 0, 0});
            ASSERT_EQ(Parts.add(), 0);
            PRT = saved;
        }
    }
    EXPECT_EQ(seen, (Codes{"c3", "b1", "a10", "z9", "A2", "B0"}));
}

TEST_F(KeyOrder, ReadingFollowsRowsMovedOrRemovedWhileItReadsAhead) {
    addSampleParts();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyName), 0);
    Codes seen;
    while (Parts.next() == 0) {
        seen.push_back(PRT.Code.clipped());
        if (seen.size() != 1) continue;
        PRT.Name = "zz";  // moves the row read last behind the others: it comes again
        ASSERT_EQ(Parts.put(), 0) << threadError().text;
        PRT2.Code = "a10";  // removed through another buffer: never read
        ASSERT_EQ(PartsAlias.get(PartRecord::KeyCode), 0);
        ASSERT_EQ(PartsAlias.remove(), 0);
        STK.Code = "b1";  // a write to another file changes nothing here
        STK.Place = "Shelf";
        ASSERT_EQ(Stock.add(), 0);
    }
    EXPECT_EQ(seen, (Codes{"c3", "b1", "A2", "B0", "c3"}));
}

TEST_F(KeyOrder, APartialKeyHoldsOnlyTheRowsItsConditionKeeps) {
    ASSERT_EQ(Lots.open(), 0) << threadError().text;
    struct LotRow {
        const char* code;
        long received;
        const char* quantity;
        const char* used;
    };
    for (const LotRow& row : {LotRow{"P1", 82000, "10.00", "10.00"}, LotRow{"P1", 82001, "10.00", "4.00"},
                              LotRow{"P1", 82002, "5.00", "0.00"}, LotRow{"P2", 82000, "3.00", "3.00"},
                              LotRow{"P2", 82003, "0.50", "0.25"}}) {
        LOT.Code = row.code;
        LOT.Received = row.received;
        LOT.Quantity = *Decimal::parse(row.quantity);
        LOT.Used = *Decimal::parse(row.used);
        ASSERT_EQ(Lots.add(), 0) << threadError().text;
    }
    auto readAll = [](bool forward) {
        std::vector<long> received;
        EXPECT_EQ(Lots.setToStart(LotRecord::KeyOpenCodeReceived), 0);
        while ((forward ? Lots.next() : Lots.previous()) == 0) received.push_back(LOT.Received);
        return received;
    };
    EXPECT_EQ(readAll(true), (std::vector<long>{82001, 82002, 82003}));
    EXPECT_EQ(readAll(false), (std::vector<long>{82003, 82002, 82001}));

    LOT.Code = "P1";
    LOT.Received = 82000;
    EXPECT_EQ(Lots.get(LotRecord::KeyOpenCodeReceived), errors::recordNotFound);  // used up
    EXPECT_EQ(Lots.set(LotRecord::KeyOpenCodeReceived), 0);
    ASSERT_EQ(Lots.next(), 0);
    EXPECT_EQ(LOT.Received, 82001);

    // Using a lot up while reading drops it from the key; reading goes on after it.
    LOT.Used = LOT.Quantity;
    ASSERT_EQ(Lots.put(), 0);
    ASSERT_EQ(Lots.next(), 0);
    EXPECT_EQ(LOT.Received, 82002);
    EXPECT_EQ(readAll(true), (std::vector<long>{82002, 82003}));
    EXPECT_EQ(Lots.records(), 5);
}

TEST_F(DataTest, ErrorsCarryTheRuntimeCodesAndTexts) {
    addSampleParts();
    Parts.clear();
    PRT.Code = "nothing";
    EXPECT_EQ(Parts.get(PartRecord::KeyCode), errors::recordNotFound);
    EXPECT_EQ(threadError().text, "Record Not Found");

    PRT.Code = "c3";
    ASSERT_EQ(Parts.set(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(Parts.next(), errors::recordNotAvailable);
    EXPECT_EQ(threadError().text, "Record Not Available");

    // The same code in other letters collides in the case-insensitive unique key.
    fillPart(PRT, {"B1", "Other", "1.00", 0, 0});
    EXPECT_EQ(Parts.add(), errors::duplicateKey);
    EXPECT_EQ(threadError().text, "Creates Duplicate Key");
    EXPECT_EQ(threadError().keyName, "KeyCode");
    EXPECT_EQ(Parts.records(), 5);

    // A change that would duplicate a key is refused the same way and changes nothing.
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    PRT.Code = "A2";
    EXPECT_EQ(Parts.put(), errors::duplicateKey);
    EXPECT_EQ(threadError().keyName, "KeyCode");
    PRT.Code = "c3";
    EXPECT_EQ(Parts.get(PartRecord::KeyCode), 0);

    EXPECT_EQ(PartsAlias.put(), errors::recordNotAvailable);
    EXPECT_EQ(Parts.open(), errors::fileAlreadyOpen);
    ASSERT_EQ(Parts.close(), 0);
    EXPECT_EQ(Parts.get(PartRecord::KeyCode), errors::fileNotOpen);
    EXPECT_EQ(threadError().text, "File Not Open");
    EXPECT_EQ(Parts.close(), errors::fileNotOpen);
    EXPECT_EQ(Parts.get(StockRecord::KeyCodePlace), errors::fileNotOpen);
    ASSERT_EQ(Parts.open(), 0);
    EXPECT_EQ(Parts.get(StockRecord::KeyCodePlace), errors::invalidRecordDeclaration);
}

TEST(DataSession, OpeningWithoutAFolderReportsIt) {
    setDataFolder("");
    File file(&PartRecord::declaration, &PRT);
    EXPECT_EQ(file.open(), errors::fileNotFound);
    EXPECT_FALSE(file.isOpen());
}

// Reads a column of the row with code `code` straight from the database, as another
// program would.
std::string column(const std::string& folder, const char* expression, const char* code) {
    sqlite3* db = nullptr;
    sqlite3_open_v2((folder + "/company.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string sql = std::string("SELECT ") + expression + " FROM Parts WHERE Code = ?1";
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_bind_text(stmt, 1, code, -1, SQLITE_STATIC);
    std::string value = "<no row>";
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_type(stmt, 0) == SQLITE_NULL ? "NULL"
                                                           : reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}

TEST_F(DataTest, RecordsRoundTripExactlyAndColumnsAreTyped) {
    PRT = PartRecord{};
    PRT.Code = "X1";
    PRT.Name = "Caf\xE9 \x80 50";  // Windows-1252: e acute, euro sign
    PRT.Price = *Decimal::parse("-1234567.89");
    std::memcpy(PRT.Spare1.bytes, "\x01\x00\xFF", 3);
    PRT.Added = dateFromCivil(2026, 12, 14);
    PRT.AddedAt = 6300001;  // 17:30
    PRT.Rank = -7;
    PRT.Weight = 2.5;
    PRT.Active = 1;
    std::memcpy(PRT.Spare2.bytes, "\xAA\xBB\x00\xCC\xDD", 5);
    ASSERT_EQ(Parts.add(), 0) << threadError().text;
    const PartRecord written = PRT;
    EXPECT_EQ(written.RecordID.get(), 1u);

    Parts.clear();
    PRT.Code = "x1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(std::memcmp(&PRT, &written, sizeof PRT), 0);

    const std::string& f = folder.path();
    EXPECT_EQ(column(f, "Name", "X1"), "Caf\xC3\xA9 \xE2\x82\xAC 50");
    EXPECT_EQ(column(f, "Price", "X1"), "-1234567.89");
    EXPECT_EQ(column(f, "Added", "X1"), "2026-12-14");
    EXPECT_EQ(column(f, "AddedAt", "X1"), "17:30:00.00");
    EXPECT_EQ(column(f, "typeof(Rank) || ' ' || Rank", "X1"), "integer -7");
    EXPECT_EQ(column(f, "typeof(Weight) || ' ' || Weight", "X1"), "real 2.5");
    EXPECT_EQ(column(f, "hex(Reserved)", "X1"), "0100FFAABB00CCDD");

    // Reserved bytes are written back as read; zero dates are NULL.
    PRT.Name = "Renamed";
    PRT.Added = 0;
    ASSERT_EQ(Parts.put(), 0);
    EXPECT_EQ(column(f, "hex(Reserved)", "X1"), "0100FFAABB00CCDD");
    EXPECT_EQ(column(f, "Added", "X1"), "NULL");
    Parts.clear();
    PRT.Code = "X1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(std::memcmp(PRT.Spare2.bytes, written.Spare2.bytes, 5), 0);
    EXPECT_EQ(PRT.Added.get(), 0);

    // A rewrite writes what changed since the row was read, reserved bytes as well, and a
    // second rewrite what changed since the first.
    PRT.Spare2.bytes[4] = 0xEE;
    PRT.Rank = 3;
    ASSERT_EQ(Parts.put(), 0);
    PRT.Weight = 4.5;
    ASSERT_EQ(Parts.put(), 0);
    EXPECT_EQ(column(f, "hex(Reserved)", "X1"), "0100FFAABB00CCEE");
    EXPECT_EQ(column(f, "Rank || ' ' || Weight || ' ' || Name", "X1"), "3 4.5 Renamed");
}

TEST_F(DataTest, DecimalsKeepEveryDigitAndOrderByValue) {
    const char* prices[] = {"-9999999.99", "-10.00", "-9.99", "0.00", "0.01", "9.99", "10.00", "9999999.99"};
    int n = 0;
    for (const char* price : {prices[5], prices[0], prices[7], prices[3], prices[1], prices[6], prices[2], prices[4]}) {
        fillPart(PRT, {"", "same", price, 0, 0});
        PRT.Code = "P" + std::to_string(n++);
        ASSERT_EQ(Parts.add(), 0);
    }
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyPriceDesc), 0);
    for (int i = 7; i >= 0; --i) {
        ASSERT_EQ(Parts.next(), 0);
        EXPECT_EQ(PRT.Price.get().toString(2), prices[i]);
    }
}

TEST_F(DataTest, ANumberTooWideForItsFieldIsNeverSavedAndNeverReadAsZero) {
    addSampleParts();
    // A value another program stored too wide reads as an overflow, and the row's other
    // fields can still be changed without touching it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(registerCollations(db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE Parts SET Price = '123456789.00' WHERE Code = 'a10'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    PRT.Code = "a10";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_TRUE(PRT.Price.get().overflow());
    PRT.Name = "Zinc Large";
    EXPECT_EQ(Parts.put(), 0) << threadError().text;

    PRT.Code = "b1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    PRT.Price = Decimal(100000000);  // nine digits with two places hold seven before the point
    EXPECT_TRUE(PRT.Price.get().overflow());
    EXPECT_EQ(Parts.put(), errors::fileSystemError);
    EXPECT_EQ(threadError().text, "The Price of Parts is more than the field can hold; nothing was saved.");
    fillPart(PRT, {"new", "Too dear", "0", 0, 0});
    PRT.Price = Decimal(100000000);
    EXPECT_EQ(Parts.add(), errors::fileSystemError);
    EXPECT_EQ(Parts.records(), static_cast<long long>(sampleParts.size())) << "nothing was added";
    PRT.Code = "b1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Price.get().toString(2), "12.50") << "the stored price is kept";
}

// A text or whole number another program stored too wide for its field reads cut; a save of
// the row stores what the record then holds, by a read by key or in key order alike, rather
// than answering success while the stored value stays as it was.
TEST_F(DataTest, AValueReadCutIsSavedAsTheRecordHoldsIt) {
    addSampleParts();
    struct Case {
        const char* what;
        const char* sql;
        void (*change)();  // to the value the field shows, or another field only
        const char* nameStored;
        long long rankStored;
    };
    const Case cases[] = {
        {"a text changed to what it shows",
         "UPDATE Parts SET Name = 'Zinc plated anchor bolts, 8 mm' WHERE Code = 'a10'",
         [] { PRT.Name = "Zinc plated anchor b"; }, "Zinc plated anchor b", 1},
        {"a whole number changed to what it shows", "UPDATE Parts SET Rank = 70001 WHERE Code = 'a10'",
         [] { PRT.Rank = static_cast<std::int16_t>(70001); }, "Zinc plated anchor b", 4465},
        {"another field changed", "UPDATE Parts SET Name = 'Zinc plated anchor bolts, 8 mm' WHERE Code = 'a10'",
         [] { PRT.Price = Decimal(7); }, "Zinc plated anchor b", 4465},
    };
    for (const Case& c : cases) {
        for (bool byKeyOrder : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (byKeyOrder ? " (key order)" : " (by key)"));
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
            ASSERT_EQ(registerCollations(db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK);
            PRT.Code = "a10";
            if (byKeyOrder) {
                ASSERT_EQ(Parts.set(PartRecord::KeyCode), 0);
                ASSERT_EQ(Parts.next(), 0);
            } else {
                ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
            }
            c.change();
            ASSERT_EQ(Parts.put(), 0) << threadError().text;

            sqlite3_stmt* stmt = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT Name, Rank FROM Parts WHERE Code = 'a10'", -1, &stmt, nullptr),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
            EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), c.nameStored);
            EXPECT_EQ(sqlite3_column_int64(stmt, 1), c.rankStored);
            sqlite3_finalize(stmt);
            sqlite3_close(db);
        }
    }
}

TEST_F(DataTest, AliasBuffersAndThreadsKeepTheirOwnBuffersAndPositions) {
    addSampleParts();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);  // a10
    PartsAlias.clear();
    PRT2.Code = "c3";
    ASSERT_EQ(PartsAlias.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Code.clipped(), "a10");
    ASSERT_EQ(PartsAlias.setToStart(PartRecord::KeyName), 0);
    ASSERT_EQ(PartsAlias.next(), 0);

    Codes other;
    std::thread reader([&] {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        ASSERT_EQ(Parts.setToStart(PartRecord::KeyRecordID), 0);
        other = codes(Parts, PRT, &File::next);
    });
    reader.join();
    EXPECT_EQ(other, (Codes{"b1", "A2", "c3", "a10", "B0"}));

    EXPECT_EQ(PRT.Code.clipped(), "a10");
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Code.clipped(), "A2");
    ASSERT_EQ(PartsAlias.next(), 0);
    EXPECT_EQ(PRT2.Code.clipped(), "b1");
}

TEST_F(DataTest, AutoNumbersAndReservedNumbers) {
    addSampleParts();
    PRT.Code = "b1";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.RecordID.get(), 1u);

    fillPart(PRT, {"n100", "given", "0", 0, 0});
    PRT.RecordID = 100;
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_EQ(PRT.RecordID.get(), 100u);

    fillPart(PRT, {"r1", "reserved", "0", 0, 0});
    ASSERT_EQ(Parts.reserve(), 0);
    EXPECT_EQ(PRT.RecordID.get(), 101u);
    EXPECT_EQ(Parts.records(), 6);  // a reservation is no row
    ASSERT_EQ(Parts.cancelReserve(), 0);

    fillPart(PRT, {"r2", "reserved", "0", 0, 0});
    ASSERT_EQ(Parts.reserve(), 0);
    EXPECT_EQ(PRT.RecordID.get(), 101u);  // a cancelled number is free again
    PRT.Name = "filled in";
    PRT.RecordID = 0;  // the saved row keeps the reserved number all the same
    ASSERT_EQ(Parts.add(), 0);
    EXPECT_EQ(Parts.records(), 7);
    Parts.clear();
    PRT.RecordID = 101;
    ASSERT_EQ(Parts.get(PartRecord::KeyRecordID), 0);
    EXPECT_EQ(PRT.Name.clipped(), "filled in");
    EXPECT_EQ(Parts.cancelReserve(), errors::recordNotAvailable);
}

TEST_F(DataTest, AutoNumbersStayUniqueWhenStationsAddAtOnce) {
    constexpr int perStation = 40;
    auto station = [&](char name) {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        for (int i = 0; i < perStation; ++i) {
            fillPart(PRT, {"", "concurrent", "1.00", 0, 0});
            PRT.Code = std::string(1, name) + std::to_string(i);
            ASSERT_EQ(Parts.add(), 0) << threadError().text;
        }
    };
    std::thread first(station, 'x'), second(station, 'y');
    first.join();
    second.join();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyRecordID), 0);
    std::uint32_t expected = 1;
    while (Parts.next() == 0) EXPECT_EQ(PRT.RecordID.get(), expected++);
    EXPECT_EQ(expected, 2u * perStation + 1);
}

TEST_F(DataTest, AutoNumbersCountWithinTheLeadingKeyFields) {
    ASSERT_EQ(Lines.open(), 0);
    std::vector<int> numbers;
    for (int ticket : {1, 1, 2, 1, 2}) {
        Lines.clear();
        LIN.TicketID = static_cast<std::uint32_t>(ticket);
        LIN.Text = "line";
        ASSERT_EQ(Lines.add(), 0) << threadError().text;
        numbers.push_back(LIN.LineNo);
    }
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 1, 3, 2}));
    LIN.LineNo = 2;  // a number given is kept, and collides like any key value
    EXPECT_EQ(Lines.add(), errors::duplicateKey);
    EXPECT_EQ(threadError().keyName, "KeyTicketLine");
}

TEST_F(DataTest, ARowChangedElsewhereSinceItWasReadIsNotOverwritten) {
    addSampleParts();
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);

    std::thread station([&] {
        folder.useOnThisThread();
        ASSERT_EQ(Parts.open(), 0);
        PRT.Code = "c3";
        ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
        PRT.Name = "Theirs";
        ASSERT_EQ(Parts.put(), 0);
    });
    station.join();

    PRT.Name = "Mine";
    EXPECT_EQ(Parts.put(), errors::recordChanged);
    EXPECT_EQ(threadError().text, "Record Changed By Another Station");
    EXPECT_EQ(Parts.remove(), errors::recordChanged);  // nor deleted over the other change
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), "Theirs");
    PRT.Name = "Mine";
    EXPECT_EQ(Parts.put(), 0);  // after reading it again

    // An alias on the same thread is another reader too.
    PRT2.Code = "c3";
    ASSERT_EQ(PartsAlias.get(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.put(), 0);
    EXPECT_EQ(PartsAlias.put(), errors::recordChanged);

    EXPECT_EQ(PartsAlias.remove(), errors::recordChanged);
    ASSERT_EQ(Parts.remove(), 0);
    EXPECT_EQ(Parts.records(), 4);
    EXPECT_EQ(Parts.remove(), errors::recordNotAvailable);
    EXPECT_EQ(PartsAlias.remove(), errors::recordNotFound);  // gone already
}

// A write that must know what it replaces takes the row as it was read: the buffer edited
// since and another station's change meanwhile leave it as the read gave it.
TEST_F(DataTest, TheRowAsReadIsWhatTheReadGaveUntilTheNextReadOrWrite) {
    addSampleParts();
    PartRecord asRead{};
    EXPECT_FALSE(PartsAlias.rowAsRead(asRead));  // nothing read through it yet
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    const std::string readName = PRT.Name.clipped();
    PRT.Name = "Mine";
    ASSERT_EQ(renameElsewhere("c3", "Theirs"), 0);

    ASSERT_TRUE(Parts.rowAsRead(asRead));
    EXPECT_EQ(asRead.Name.clipped(), readName);
    EXPECT_EQ(asRead.Code.clipped(), "c3");
    EXPECT_EQ(Parts.put(), errors::recordChanged);
    ASSERT_TRUE(Parts.rowAsRead(asRead));  // a refused write leaves it too
    EXPECT_EQ(asRead.Name.clipped(), readName);
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    PRT.Name = "Mine";
    ASSERT_EQ(Parts.put(), 0);
    ASSERT_TRUE(Parts.rowAsRead(asRead));
    EXPECT_EQ(asRead.Name.clipped(), "Mine");  // what it wrote is the row it now holds
}

// A row kept aside while other reads go through the file (a report run from an open form) is
// held again as it was read: another station's change meanwhile is still refused, though the
// file read that row afresh in between.
TEST_F(DataTest, ARowHeldAgainAfterOtherReadsIsCheckedAsItWasRead) {
    addSampleParts();
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    const PartRecord mine = PRT;
    const File::HeldRow held = Parts.heldRow();
    ASSERT_EQ(renameElsewhere("c3", "Theirs"), 0);
    for (const char* code : {"c3", "b1"}) {  // the same row read afresh, then another
        PRT.Code = code;
        ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    }
    ASSERT_EQ(Parts.holdAgain(held), 0);
    PRT = mine;
    PRT.Name = "Mine";
    EXPECT_EQ(Parts.put(), errors::recordChanged);
    EXPECT_EQ(Stock.holdAgain(held), errors::invalidRecordDeclaration);  // not a row of its file
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), "Theirs");
}

}  // namespace
}  // namespace krv::test
