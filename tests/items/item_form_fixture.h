#pragma once
// The company the item form's tests start from: the item BOLT (unit EA, accounts 1200 and
// 4000, default location MAIN area B2) with its sales prices at levels 1 and 3, a vendor
// line and a conversion; the accounts, the main warehouse, a yard without areas, a cost
// code, FIFO costing with 1200 as the default inventory account, and a user with every tab
// who has turned the entry wizard off (its tests turn it on).
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "items/update_in_master.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/ini_file.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/main_warehouse.h"
#include "tests/items/probing_user.h"
#include "tests/support/item_fields.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {

inline void addAccount(const char* account, const char* description) {
    insertRow(AccessGLMaster, [&] {
        GLM.Account = account;
        GLM.Description = description;
    });
}

inline void setCosting(const char* method, const char* inventoryAccount) {
    insertRow(AccessSystems, [&] {
        SYS.CostingMethod = method;
        SYS.DefaultInventoryAccount = inventoryAccount;
    });
}

// The item as it is on file (a blank record when it is not).
inline INMasterRecord itemOnFile(const char* id) {
    AccessINMasterAlias.Open();
    INM1 = {};
    INM1.ItemID = id;
    if (!AccessINMasterAlias.TryFetch(INMasterRecord::KeyItemID).found()) INM1 = {};
    AccessINMasterAlias.Close();
    return INM1;
}

// "heading: note" of the item's notes, in key order.
inline std::vector<std::string> itemNotes(const char* item) {
    std::vector<std::string> notes;
    AccessNotes.Open();
    NOTE.FileName = "INMaster";
    NOTE.EntityID = item;
    if (AccessNotes.SetKey(NOTE.KeyEntityID).found())
        while (AccessNotes.TryNext().found() && NOTE.FileName == "INMaster" && NOTE.EntityID == item)
            notes.push_back(NOTE.Heading.clipped() + ": " + NOTE.Note.clipped());
    AccessNotes.Close();
    return notes;
}

// "level price" of the item's sales prices.
inline std::vector<std::string> pricesOf(const char* item) {
    std::vector<std::string> prices;
    AccessINPrice.Open();
    INP.ItemID = item;
    if (AccessINPrice.SetKey(INP.KeyItemID).found())
        while (AccessINPrice.TryNext().found() && INP.ItemID == item)
            prices.push_back(std::to_string(INP.Level.value) + " " + INP.Price.get().toString(2));
    AccessINPrice.Close();
    return prices;
}

// The texts of the activity log's rows.
inline std::vector<std::string> loggedActivity() {
    std::vector<std::string> rows;
    AccessUserLog.Open();
    if (AccessUserLog.SetKeyStart(UserLogRecord::KeyRecordID).found())
        while (AccessUserLog.TryNext().found()) rows.push_back(USL.Text.clipped());
    AccessUserLog.Close();
    return rows;
}

class ItemForm : public ::testing::Test {
protected:
    void SetUp() override {
        addMainWarehouse();
        addLocation("YARD", "Yard");
        addAccount("1200", "Inventory");
        addAccount("4000", "Sales");
        setCosting("F", "1200");
        insertRow(AccessJCCode, [] { JCD.CostCode = "100200"; });
        GLO.COSTCODELEN = 6;
        insertRow(AccessINMaster, [] {
            fillItem({.id = "BOLT", .description = "Hex bolt", .unit = "EA", .type = "N", .glAccount = "1200",
                      .location = "MAIN", .area = "B2"});
            INM.IncomeAccount = "4000";
            INM.Active = 1;
            INM.DefaultPickMethod = "FIFO";
            INM.LastCost = Decimal::fromText("1.2345");   // shown to two places, kept to four
            INM.AverageCost = 2.34567;
        });
        addPrice("BOLT", 1, "10");
        addPrice("BOLT", 3, "8");
        addVendor(7, "Acme Supply");
        addVendorLine("BOLT", 7, 1, "4.5", "AC-1", "BOX", 12);
        addUser("ADM", true);
        AccessUserFile.Open();
        USR.UserID = "ADM";
        EXPECT_TRUE(AccessUserFile.TryFetch(UserFileRecord::KeyUserID).found());
        USR.ItemTabRights = "11111111";
        EXPECT_EQ(AccessUserFile.TryUpdate(), Level::Benign);
        AccessUserFile.Close();
        GLO.INIPATH = folder.path();
        setWizard(false);
    }

    void TearDown() override { GLO.INIPATH.clear(); }

    // The user's entry wizard setting, as the item form reads it when it opens.
    static void setWizard(bool on) {
        EXPECT_TRUE(IniFile(GLO.INIPATH.clipped() + "\\KVSetup.ini").write("Brentmoor Korvale", "ItemEntryWizard", on ? "1" : "0"));
    }

    // Runs the form on BOLT (change, view) or on a new item (insert).
    static Response run(Request request) {
        if (request != Request::Insert) loadItem("BOLT");
        GLO.GLOBALREQUEST = toByte(request);
        ::UpdateINMaster();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    TempDataFolder folder;
    ProbingUser user;
};

}  // namespace krv::test
