#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/transaction.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/raw_sql.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// Rows of `file` for which `match` holds, reading it in file order.
int rowsWhere(File& file, const std::function<bool()>& match) {
    int count = 0;
    EXPECT_EQ(file.set(), 0);
    while (file.next() == 0)
        if (match()) ++count;
    return count;
}

void insert(FileManager& manager, const std::function<void()>& fill) {
    manager.PrimeRecord();
    fill();
    ASSERT_EQ(manager.Insert(), Level::Benign) << manager.name() << ": " << threadError().text;
}

// Runs SQL on the company database beside the runtime's own connection.
void execute(const test::TempDataFolder& folder, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/company.db").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class ItemRelations : public ::testing::Test {
protected:
    void SetUp() override {
        RelateINMaster.Open();
        for (FileManager* m : {&AccessINItem, &AccessINPurch, &AccessINTkDet}) m->Open();
        // The purchase orders the delete's check reads are on file as in any company (a table
        // first made inside a delete that is rolled back would go with it).
        for (File* file : {&PODetail, &POMaster}) ASSERT_EQ(file->open(), 0);
        for (const char* id : {"BOLT", "NUT"}) {
            insert(AccessINMaster, [&] { INM.ItemID = id; });
            for (int level : {1, 2}) insert(AccessINPrice, [&] { INP.ItemID = id; INP.Level = level; });
            insert(AccessINVendor, [&] { INV.ItemID = id; });
            insert(AccessINCnvrt, [&] { INC.ItemID = id; INC.PurchaseUnit = "BOX"; });
            insert(AccessINCnvrt, [&] { INC.ItemID = id; INC.PurchaseUnit = "CASE"; });
            insert(AccessINItem, [&] { INI.ItemID = id; INI.LocationID = "MAIN"; });
            insert(AccessINPurch, [&] { INPU.ItemID = id; });
            insert(AccessINTkDet, [&] { INTD.ItemID = id; });
            insert(AccessImages, [&] { IMG.Type = "Item"; IMG.StringID = id; });
        }
        // BOLT is an assembly of NUTs and is itself a member of KIT.
        insert(AccessINAsmbly, [] { INA.ItemID = "BOLT"; INA.MemberItemID = "NUT"; });
        insert(AccessINAsmbly, [] { INA.ItemID = "KIT"; INA.MemberItemID = "BOLT"; });
        insert(AccessNotes, [] { NOTE.FileName = "INMaster"; NOTE.EntityID = "BOLT"; });
        insert(AccessNotes, [] { NOTE.FileName = "INMaster"; NOTE.EntityID = "BOLT"; });
        insert(AccessNotes, [] { NOTE.FileName = "INLoc"; NOTE.EntityID = "BOLT"; });   // a location's note
        insert(AccessImages, [] { IMG.Type = "Logo"; IMG.StringID = "BOLT"; });
    }
    void TearDown() override {
        RelateINMaster.Close();
        for (FileManager* m : {&AccessINItem, &AccessINPurch, &AccessINTkDet}) m->Close();
    }

    void fetchItem(const char* id) {
        INM.ItemID = id;
        ASSERT_TRUE(AccessINMaster.Fetch(INM.KeyItemID).found());
    }

    // What hangs on `id` in every file the item relates to, and in those it must not touch.
    std::vector<int> rowsOf(const std::string& id) {
        return {rowsWhere(INMaster, [&] { return INM.ItemID == id; }),
                rowsWhere(INPrice, [&] { return INP.ItemID == id; }),
                rowsWhere(INVendor, [&] { return INV.ItemID == id; }),
                rowsWhere(INCnvrt, [&] { return INC.ItemID == id; }),
                rowsWhere(INAsmbly, [&] { return INA.ItemID == id; }),
                rowsWhere(INAsmbly, [&] { return INA.MemberItemID == id; }),
                rowsWhere(Notes, [&] { return NOTE.EntityID == id && NOTE.FileName == "INMaster"; }),
                rowsWhere(Notes, [&] { return NOTE.EntityID == id && NOTE.FileName == "INLoc"; }),
                rowsWhere(Images, [&] { return IMG.StringID == id && IMG.Type == "Item"; }),
                rowsWhere(Images, [&] { return IMG.StringID == id && IMG.Type == "Logo"; }),
                rowsWhere(INItem, [&] { return INI.ItemID == id; }),
                rowsWhere(INPurch, [&] { return INPU.ItemID == id; }),
                rowsWhere(INTkDet, [&] { return INTD.ItemID == id; })};
    }

    test::TempDataFolder folder;
    test::ReportedWarnings warnings;
};

// master, prices, vendors, conversions, members, member-of, item notes, location notes,
// item images, logos, stock, lots, ticket lines
TEST_F(ItemRelations, DeletingAnItemTakesWhatHangsOnItAndNothingElse) {
    const std::vector<int> before{1, 2, 1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1};
    ASSERT_EQ(rowsOf("BOLT"), before);
    std::vector<int> nut = rowsOf("NUT");
    fetchItem("BOLT");
    EXPECT_EQ(RelateINMaster.Delete(), Level::Benign);
    EXPECT_TRUE(warnings.all().empty());
    // Its stock rows go with it (the item browse keeps an item whose stock rows hold any).
    EXPECT_EQ(rowsOf("BOLT"), (std::vector<int>{0, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 1, 1}));
    nut[5] = 0;   // NUT was a member of BOLT only
    EXPECT_EQ(rowsOf("NUT"), nut);
}

TEST_F(ItemRelations, AFailedStepRollsTheWholeDeleteBack) {
    const std::vector<int> before = rowsOf("BOLT");
    // The notes come after prices, vendors, conversions and members: all of those go first.
    execute(folder, "CREATE TRIGGER keepNotes BEFORE DELETE ON Notes BEGIN SELECT RAISE(ABORT, 'notes are kept'); END");
    fetchItem("BOLT");
    EXPECT_EQ(RelateINMaster.Delete(), Level::Fatal);
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::DeleteFailed);
    EXPECT_EQ(warnings.all()[0].text1, "Notes");
    EXPECT_NE(warnings.all()[0].errorCode, 0);
    EXPECT_EQ(INM.ItemID, "BOLT");   // the buffer still holds the item
    EXPECT_EQ(rowsOf("BOLT"), before);
    // Once the cause is gone the same delete goes through.
    execute(folder, "DROP TRIGGER keepNotes");
    fetchItem("BOLT");
    EXPECT_EQ(RelateINMaster.Delete(), Level::Benign);
    EXPECT_EQ(rowsOf("BOLT")[0], 0);
}

TEST_F(ItemRelations, DeleteAsksFirstWhenToldTo) {
    warnings.answer = 64;   // Cancel
    fetchItem("BOLT");
    EXPECT_EQ(RelateINMaster.Delete(true), Level::Cancel);
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::ConfirmDelete);
    EXPECT_EQ(rowsOf("BOLT")[0], 1);
    warnings.answer = 1;    // OK
    fetchItem("BOLT");
    EXPECT_EQ(RelateINMaster.Delete(true), Level::Benign);
    EXPECT_EQ(rowsOf("BOLT")[0], 0);
}

TEST(FormatRelations, DeletingAFormatTakesItsListLimitsAndFavourites) {
    test::TempDataFolder folder;
    test::ReportedWarnings warnings;
    RelatePOLimits.Open();
    insert(AccessPOLimits, [] {});
    const std::uint32_t first = POL.LimitID;
    insert(AccessPOLimits, [] {});
    const std::uint32_t second = POL.LimitID;
    for (std::uint32_t id : {first, second}) {
        for (const char* type : {"ItemID", "Categories"})
            insert(AccessLimList, [&] { LL.LimitFile = "POLimits"; LL.LimitID = id; LL.LimitType = type; });
        insert(AccessMemLimit, [&] { ML.LimitFile = "POLimits"; ML.LimitID = id; });
    }
    // Same number, another owner file: not the format's.
    insert(AccessLimList, [&] { LL.LimitFile = "PRLimits"; LL.LimitID = first; LL.LimitType = "ItemID"; });

    POL.LimitID = first;
    ASSERT_TRUE(AccessPOLimits.Fetch(POL.KeyLimitID).found());
    EXPECT_EQ(RelatePOLimits.Delete(), Level::Benign);
    auto lists = [](std::uint32_t id, const char* file) {
        return rowsWhere(LimList, [&] { return LL.LimitID.get() == id && LL.LimitFile == file; });
    };
    EXPECT_EQ(lists(first, "POLimits"), 0);
    EXPECT_EQ(lists(first, "PRLimits"), 1);
    EXPECT_EQ(lists(second, "POLimits"), 2);
    EXPECT_EQ(rowsWhere(MemLimit, [&] { return ML.LimitID.get() == first; }), 0);
    EXPECT_EQ(rowsWhere(MemLimit, [&] { return ML.LimitID.get() == second; }), 1);
    EXPECT_EQ(rowsWhere(POLimits, [] { return true; }), 1);
    RelatePOLimits.Close();
}

// Restrict refuses the whole delete; Clear blanks the link and keeps the rows.
TEST(RelationRules, RestrictRefusesAndClearBlanksTheLink) {
    test::TempDataFolder folder;
    test::ReportedWarnings warnings;
    FileManager locations(INLoc), areas(INBin), stock(INItem);
    RelationManager relateLocations(locations), relateAreas(areas), relateStock(stock);
    relateLocations.AddRelation(relateStock, DeleteRule::Clear, {{"LocationID", "LocationID"}}, INItemRecord::KeyLocBin);
    relateLocations.AddRelation(relateAreas, DeleteRule::Restrict, {{"LocationID", "LocationID"}},
                                INBinRecord::KeyLocationID);
    relateLocations.Open();
    for (const char* id : {"MAIN", "TRUCK"}) insert(locations, [&] { INL.LocationID = id; });
    insert(stock, [] { INI.ItemID = "BOLT"; INI.LocationID = "MAIN"; INI.BinID = "A1"; });
    insert(stock, [] { INI.ItemID = "NUT"; INI.LocationID = "TRUCK"; });
    insert(areas, [] { INBN.LocationID = "MAIN"; INBN.BinID = "A1"; });

    INL.LocationID = "MAIN";
    ASSERT_TRUE(locations.Fetch(INL.KeyLocationID).found());
    EXPECT_EQ(relateLocations.Delete(), Level::Notify);
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::RestrictDelete);
    EXPECT_EQ(warnings.all()[0].text1, "INBin");
    // The stock row cleared before the refusal came back with the rollback.
    EXPECT_EQ(rowsWhere(INItem, [] { return INI.LocationID == "MAIN"; }), 1);
    EXPECT_EQ(rowsWhere(INLoc, [] { return true; }), 2);

    INL.LocationID = "TRUCK";
    ASSERT_TRUE(locations.Fetch(INL.KeyLocationID).found());
    EXPECT_EQ(relateLocations.Delete(), Level::Benign);
    EXPECT_EQ(rowsWhere(INItem, [] { return INI.ItemID == "NUT" && INI.LocationID == ""; }), 1);
    EXPECT_EQ(rowsWhere(INLoc, [] { return true; }), 1);
    relateLocations.Close();
}

// A check of the file's own refuses the delete inside its transaction: nothing goes, and the
// refusal is shown once the transaction is over, so that no other user waits on the message.
TEST(RelationRules, ADeleteCheckRefusesWithItsMessageAfterTheTransactionAndOthersLetItGo) {
    test::TempDataFolder folder;
    struct Watching : test::ScriptedUser {
        bool transactionOpenAtMessage = true;
        int messageBox(const ui::MessageRequest& request) override {
            transactionOpenAtMessage = transactionActive();
            return ScriptedUser::messageBox(request);
        }
    } user;
    FileManager locations(INLoc), areas(INBin);
    RelationManager relateLocations(locations), relateAreas(areas);
    relateLocations.AddRelation(relateAreas, DeleteRule::Cascade, {{"LocationID", "LocationID"}},
                                INBinRecord::KeyLocationID);
    relateLocations.AddDeleteCheck("Location Kept", [](ReadStatus&) {
        return INL.LocationID == "MAIN" ? std::string("MAIN holds stock.") : std::string();
    });
    relateLocations.Open();
    for (const char* id : {"MAIN", "TRUCK"}) {
        insert(locations, [&] { INL.LocationID = id; });
        insert(areas, [&] { INBN.LocationID = id; INBN.BinID = "A1"; });
    }
    user.answerMessage("MAIN holds stock.", 1);
    for (const char* id : {"MAIN", "TRUCK"}) {
        INL.LocationID = id;
        ASSERT_TRUE(locations.Fetch(INL.KeyLocationID).found());
        EXPECT_EQ(relateLocations.Delete(), std::string(id) == "MAIN" ? Level::Notify : Level::Benign) << id;
        EXPECT_EQ(INL.LocationID.clipped(), id) << "the buffer keeps the record";
    }
    user.expectDone();
    EXPECT_EQ(user.messages().at(0).request.title, "Location Kept");
    EXPECT_FALSE(user.transactionOpenAtMessage);
    EXPECT_EQ(rowsWhere(INLoc, [] { return INL.LocationID == "MAIN"; }), 1);
    EXPECT_EQ(rowsWhere(INBin, [] { return INBN.LocationID == "MAIN"; }), 1);
    EXPECT_EQ(rowsWhere(INLoc, [] { return INL.LocationID == "TRUCK"; }), 0);
    EXPECT_EQ(rowsWhere(INBin, [] { return INBN.LocationID == "TRUCK"; }), 0);
    relateLocations.Close();
}

// A check that cannot read what it needs refuses the delete too: the record retrieval warning
// names the file that failed, and nothing goes.
TEST(RelationRules, ADeleteCheckThatCannotReadStopsTheDeleteNamingTheFile) {
    test::TempDataFolder folder;
    test::ReportedWarnings warnings;
    FileManager locations(INLoc), areas(INBin), stock(INItem);
    RelationManager relateLocations(locations), relateAreas(areas);
    relateLocations.AddRelation(relateAreas, DeleteRule::Cascade, {{"LocationID", "LocationID"}},
                                INBinRecord::KeyLocationID);
    relateLocations.AddDeleteCheck("Location Kept", [&](ReadStatus& read) {
        INI.LocationID = INL.LocationID;
        const bool stocked = read.took(stock.SetKey(INItemRecord::KeyLocBin)) && read.took(stock.TryNext()) &&
                             INI.LocationID == INL.LocationID;
        return stocked ? INL.LocationID.clipped() + " holds stock." : std::string();
    });
    relateLocations.Open();
    stock.Open();
    insert(locations, [] { INL.LocationID = "MAIN"; });
    insert(areas, [] {
        INBN.LocationID = "MAIN";
        INBN.BinID = "A1";
    });
    insert(stock, [] {
        INI.ItemID = "BOLT";
        INI.LocationID = "TRUCK";
    });
    test::runSql(folder, "ALTER TABLE INItem DROP COLUMN QuantityCommitted");

    INL.LocationID = "MAIN";
    ASSERT_TRUE(locations.Fetch(INL.KeyLocationID).found());
    EXPECT_EQ(relateLocations.Delete(), Level::Fatal);
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::RecordRetrievalError);
    EXPECT_EQ(warnings.all()[0].text1, "INItem");
    EXPECT_EQ(rowsWhere(INLoc, [] { return INL.LocationID == "MAIN"; }), 1);
    EXPECT_EQ(rowsWhere(INBin, [] { return INBN.LocationID == "MAIN"; }), 1);
    stock.Close();
    relateLocations.Close();
}

}  // namespace
}  // namespace krv
