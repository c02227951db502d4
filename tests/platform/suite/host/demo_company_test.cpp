/*
 * Checks createDemoCompany, which builds a company database in a folder and reports counts of what
 * it created. A second run over the same folder keeps records and the company name as the user
 * changed them. A path under a plain file makes it return false. The first test also checks every
 * item in the master file: its stock rows must sum to its on-hand total, and it must have a
 * level-1 price.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/data/data_session.h"
#include "platform/suite/company_setup.h"
#include "platform/suite/host/demo_company.h"
#include "records/records.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

TEST(DemoCompanyTest, MakesTheFolderAndACompanyToWorkIn) {
    TempDataFolder scratch;
    std::string folder = scratch.path() + "/data";
    host::DemoSummary summary;
    ASSERT_TRUE(host::createDemoCompany(folder, summary));

    EXPECT_EQ(summary.folder, folder);
    EXPECT_TRUE(std::filesystem::exists(folder + "/company.db"));
    EXPECT_EQ(summary.items, 5);
    EXPECT_EQ(summary.locations, 2);
    EXPECT_EQ(summary.areas, 3);
    EXPECT_EQ(summary.stockRows, 7);
    EXPECT_EQ(summary.users, 1);
    EXPECT_EQ(suite::companyName(folder), "Demo Contractors");

    // Each item's stock adds up to its on-hand total and it sells at level 1.
    ASSERT_EQ(INMaster.open(), 0);
    ASSERT_EQ(INItem.open(), 0);
    ASSERT_EQ(INPrice.open(), 0);
    ASSERT_EQ(INMaster.setToStart(INMasterRecord::KeyItemID), 0);
    while (INMaster.next() == 0) {
        Decimal stock;
        // With LocationID and BinID cleared, the KeyItemLocBin scan starts at this item's first
        // stock row. The loop below stops at the first row that belongs to another item.
        INI.ItemID = INM.ItemID;
        INI.LocationID.clear();
        INI.BinID.clear();
        ASSERT_EQ(INItem.set(INItemRecord::KeyItemLocBin), 0);
        while (INItem.next() == 0 && INI.ItemID == INM.ItemID) stock += INI.QuantityOnHand.get();
        EXPECT_EQ(stock, INM.OnHand.get()) << INM.ItemID.clipped();
        // A price record must exist for this item at level 1.
        INP.ItemID = INM.ItemID;
        INP.Level = 1;
        EXPECT_EQ(INPrice.get(INPriceRecord::KeyItemLevel), 0) << INM.ItemID.clipped();
    }
    // The files opened above are not closed one by one; the session's connections are closed here
    // instead.
    closeSessionConnections();
}

TEST(DemoCompanyTest, RunningItAgainKeepsWhatIsThere) {
    TempDataFolder folder;
    host::DemoSummary first;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), first));
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    // The location and the company name are changed before the second run, so the checks below can
    // show that the run left them as they were.
    INL.Description = "Renamed by the user";
    ASSERT_EQ(INLoc.put(), 0);
    EXPECT_EQ(INLoc.close(), 0);
    ASSERT_TRUE(suite::setCompanyName(folder.path(), "Renamed Contractors"));

    host::DemoSummary second;
    ASSERT_TRUE(host::createDemoCompany(folder.path(), second));

    // The counts from the second run match the first, so rerunning adds no duplicate items or
    // stock rows.
    EXPECT_EQ(second.items, first.items);
    EXPECT_EQ(second.stockRows, first.stockRows);
    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.get(INLocRecord::KeyLocationID), 0);
    EXPECT_EQ(INL.Description, "Renamed by the user");
    EXPECT_EQ(INLoc.close(), 0);
    EXPECT_EQ(suite::companyName(folder.path()), "Renamed Contractors");
}

TEST(DemoCompanyTest, AFolderThatCannotBeMadeIsReported) {
    TempDataFolder scratch;
    // A plain file sits where a folder would be needed, so the data folder beneath it cannot be
    // created.
    std::string file = scratch.path() + "/plain file";
    { std::ofstream(file) << "x"; }
    host::DemoSummary summary;
    EXPECT_FALSE(host::createDemoCompany(file + "/data", summary));
}

}  // namespace
}  // namespace krv::test
