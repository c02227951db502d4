// Key-order reads that name the fields they need, and reading ahead a page at a time while
// the reader writes.
#include <sqlite3.h>

#include <cstring>
#include <string>

#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/transaction.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

class NamedFieldRead : public DataTest {};

TEST_F(NamedFieldRead, HandsOutTheNamedFieldsAndTheKeysOnlyAndGoesOnAcrossPages) {
    addSampleParts();
    weighInOrderAdded();
    // Price descending, then name: a10, c3, b1, B0, A2; two pages of two and four rows.
    Parts.clear();
    PRT.Price = Decimal(1000);
    ASSERT_EQ(Parts.set(PartRecord::KeyPriceDesc, &PartRecord::Code, &PartRecord::Rank), 0);
    std::vector<std::string> seen;
    while (Parts.next() == 0) {
        seen.push_back(PRT.Code.clipped() + " " + PRT.Name.clipped() + " " + Decimal(PRT.Price).toString(2) + " " +
                       std::to_string(PRT.Rank.get()));
        EXPECT_EQ(PRT.Weight.get(), 0.0) << "a field not named is handed out blank";
        EXPECT_EQ(PRT.Added.get(), 0);
        EXPECT_EQ(PRT.RecordID.get(), 0u);
    }
    EXPECT_EQ(errorCode(), errors::recordNotAvailable);
    EXPECT_EQ(seen, (std::vector<std::string>{"a10 Zinc 100.00 1", "c3 Anchor 12.50 7", "b1 Widget 12.50 2",
                                              "B0 bolt 0.00 3", "A2 bolt -3.00 5"}));
    // Back the other way from the last row read, through the same narrowed order.
    ASSERT_EQ(Parts.previous(), 0);
    EXPECT_EQ(PRT.Code.clipped() + " " + PRT.Name.clipped(), "B0 bolt");
    ASSERT_EQ(Parts.previous(), 0);
    EXPECT_EQ(PRT.Code.clipped() + " " + PRT.Name.clipped(), "b1 Widget");

    // Other fields through the same key are another reading; a plain set reads whole records again.
    Parts.clear();
    PRT.Price = Decimal(1000);
    ASSERT_EQ(Parts.set(PartRecord::KeyPriceDesc, &PartRecord::Weight), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Weight.get(), 4.0);
    EXPECT_EQ(PRT.Rank.get(), 0);
    Parts.clear();
    PRT.Price = Decimal(1000);
    ASSERT_EQ(Parts.set(PartRecord::KeyPriceDesc), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Weight.get(), 4.0);
    EXPECT_EQ(PRT.Rank.get(), 1);
    EXPECT_EQ(PRT.Added.get(), 81000);
}

TEST_F(NamedFieldRead, ARowReadInPartIsNeverWrittenBack) {
    addSampleParts();
    PRT.Code = "b";
    ASSERT_EQ(Parts.set(PartRecord::KeyCode, &PartRecord::Name), 0);
    ASSERT_EQ(Parts.next(), 0);
    ASSERT_EQ(PRT.Code.clipped(), "B0");
    PRT.Name = "Changed";
    EXPECT_EQ(Parts.put(), errors::recordNotAvailable);
    EXPECT_EQ(Parts.remove(), errors::recordNotAvailable);
    EXPECT_EQ(Parts.records(), 5);

    // Read whole by its key, the same row can be changed.
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), "bolt");
    EXPECT_EQ(PRT.Added.get(), 82500);
    PRT.Name = "Changed";
    ASSERT_EQ(Parts.put(), 0) << threadError().text;
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), "Changed");
    EXPECT_EQ(PRT.Added.get(), 82500);
}

TEST_F(NamedFieldRead, AFieldOfAnotherFileIsRefused) {
    // Fields of one record only compile; that record must be the file's.
    EXPECT_EQ(Parts.set(PartRecord::KeyCode, &StockRecord::Place), errors::invalidRecordDeclaration);
    EXPECT_NE(threadError().text.find("not one of this file's"), std::string::npos) << threadError().text;
    EXPECT_EQ(Parts.set(StockRecord::KeyCodePlace, &StockRecord::Place), errors::invalidRecordDeclaration);
}

// Fields named once on the file narrow its plain reads: every order, until close.
TEST_F(NamedFieldRead, FieldsNamedOnTheFileNarrowItsPlainReadsUntilClose) {
    addSampleParts();
    weighInOrderAdded();
    ASSERT_EQ(Parts.readFields(&PartRecord::Rank), 0);
    auto row = [] {
        return PRT.Code.clipped() + " " + PRT.Name.clipped() + " " + std::to_string(PRT.Rank.get()) + " " +
               std::to_string(PRT.Weight.get());
    };
    std::vector<std::string> seen;
    PRT.Code = "b";
    ASSERT_EQ(Parts.set(PartRecord::KeyCode), 0);
    while (Parts.next() == 0) seen.push_back(row());
    EXPECT_EQ(seen, (std::vector<std::string>{"B0  3 0.000000", "b1  2 0.000000", "c3  7 0.000000"}));
    seen.clear();
    // The key's own fields are read with the named ones, whichever order is set.
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyPriceDesc), 0);
    while (Parts.next() == 0) seen.push_back(row());
    EXPECT_EQ(seen, (std::vector<std::string>{" Zinc 1 0.000000", " Anchor 7 0.000000", " Widget 2 0.000000",
                                              " bolt 3 0.000000", " bolt 5 0.000000"}));
    ASSERT_EQ(Parts.set(), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(row(), "  2 0.000000") << "file order reads the named fields only";

    // A get reads the whole record, and can be written back.
    PRT.Code = "c3";
    ASSERT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(row(), "c3 Anchor 7 3.000000");

    // Whole records again, on request and after the file is closed.
    Parts.readWholeRecords();
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(row(), "a10 Zinc 1 4.000000");
    ASSERT_EQ(Parts.readFields(&PartRecord::Rank), 0);
    ASSERT_EQ(Parts.close(), 0);
    ASSERT_EQ(Parts.open(), 0);
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(row(), "a10 Zinc 1 4.000000");
}

TEST_F(NamedFieldRead, APlainReadOfNamedFieldsSeesWritesMadeMeanwhileAndIsNeverWrittenBack) {
    addSampleParts();
    ASSERT_EQ(Parts.readFields(&PartRecord::Name), 0);
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    ASSERT_EQ(Parts.next(), 0);
    ASSERT_EQ(PRT.Code.clipped(), "a10");
    // Another buffer renames the next part while this one reads ahead.
    PRT2.Code = "A2";
    ASSERT_EQ(PartsAlias.get(PartRecord::KeyCode), 0);
    PRT2.Name = "Renamed";
    ASSERT_EQ(PartsAlias.put(), 0);
    ASSERT_EQ(Parts.next(), 0);
    EXPECT_EQ(PRT.Code.clipped() + " " + PRT.Name.clipped(), "A2 Renamed");

    PRT.Name = "Lost";
    EXPECT_EQ(Parts.put(), errors::recordNotAvailable);
    EXPECT_EQ(Parts.remove(), errors::recordNotAvailable);
    ASSERT_EQ(PartsAlias.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT2.Name.clipped(), "Renamed");
    EXPECT_EQ(PRT2.Rank.get(), 5) << "the fields not named stay as stored";
    EXPECT_EQ(Parts.records(), 5);
}

TEST_F(NamedFieldRead, NamingFieldsNeedsTheFileOpenAndItsOwnFields) {
    EXPECT_EQ(Parts.readFields(&StockRecord::Place), errors::invalidRecordDeclaration);
    EXPECT_NE(threadError().text.find("not one of this file's"), std::string::npos) << threadError().text;
    ASSERT_EQ(Stock.close(), 0);
    EXPECT_EQ(Stock.readFields(&StockRecord::Place), errors::fileNotOpen);
}

// Counts the statements that read a page of the parts in an order.
class PageReads {
public:
    explicit PageReads(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(
            db_, SQLITE_TRACE_STMT,
            [](unsigned, void* self, void*, void* sql) {
                if (std::strstr(static_cast<const char*>(sql), "FROM \"Parts\" t0"))
                    ++static_cast<PageReads*>(self)->count;
                return 0;
            },
            this);
    }
    ~PageReads() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    PageReads(const PageReads&) = delete;
    PageReads& operator=(const PageReads&) = delete;

    int count = 0;

private:
    sqlite3* db_;
};

TEST_F(DataTest, ReadingAheadSurvivesTheReadersOwnWritesInATransaction) {
    constexpr int parts = 600;
    for (int n = 0; n < parts; ++n) {
        Parts.clear();
        PRT.Code = "P" + std::to_string(1000 + n);
        ASSERT_EQ(Parts.add(), 0) << threadError().text;
    }
    ASSERT_EQ(beginTransaction(1, {&Parts, &Stock}), 0) << threadError().text;
    PageReads reads(Parts.connection()->handle());
    ASSERT_EQ(Parts.setToStart(PartRecord::KeyCode), 0);
    int seen = 0;
    while (Parts.next() == 0) {
        ++seen;
        PRT.Weight = seen;  // the row read last, rewritten in its place
        ASSERT_EQ(Parts.put(), 0) << threadError().text;
        Stock.clear();  // and a row of another file
        STK.Code = PRT.Code;
        STK.Place = "Shelf";
        ASSERT_EQ(Stock.add(), 0) << threadError().text;
    }
    EXPECT_EQ(seen, parts);
    // Pages of 2, 4, ... 256 rows, and the one that finds the end: not a statement a row.
    EXPECT_LE(reads.count, 10);
    ASSERT_EQ(commitTransaction(), 0);
    EXPECT_EQ(Stock.records(), parts);
}

}  // namespace
}  // namespace krv::test
