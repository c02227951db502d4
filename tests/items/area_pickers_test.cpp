/*
 * Tests for the BrowseINBinQ and BrowseINBin area pickers, run on data that SetUp builds in a
 * temporary data folder. `pick` hands the location, the item and a preset area to the picker
 * through globals, asks it to Select, runs it and returns its response. Each test scripts the user
 * before calling `pick`. The rows and heading sent through ?SENDTO are read back afterwards.
 */
#include <gtest/gtest.h>

#include "items/area_pickers.h"
#include "platform/classlib/levels.h"
#include "tests/items/item_fixtures.h"
#include "tests/items/main_warehouse.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

class AreaPickers : public ::testing::Test {
protected:
    void SetUp() override {
        test::addMainWarehouse();
        test::addArea("LOST", "X1", "Filed under a missing location");
        test::addArea("OTHER", "A1", "Elsewhere");
        test::addItem("BOLT", "Hex bolt");
        AccessINMaster.Open();
        INM.ItemID = "BOLT";
        // ASSERT ends SetUp here if BOLT was not found, so the cost update never runs against an
        // unfetched record.
        ASSERT_TRUE(AccessINMaster.Fetch(INM.KeyItemID).found());
        INM.LastCost = Decimal::fromText("1.2345");
        INM.AverageCost = 0.875;
        EXPECT_EQ(AccessINMaster.Update(), Level::Benign);
        AccessINMaster.Close();
        test::addStock("BOLT", "MAIN", "A1", "10", "4");
        test::addStock("BOLT", "MAIN", "C3", "2", "5.5");     // more committed than on hand
        test::addStock("NUT", "MAIN", "B2", "7", "1");        // another item's stock does not show
        test::addStock("BOLT", "OTHER", "B2", "99", "0");     // nor the item's stock elsewhere
    }

    // INBN.BinID is preset to `typedArea`, so a test can tell whether the picker wrote a new area.
    Response pick(void (*picker)(), const char* location, const char* item, const char* typedArea = "ZZ") {
        GLO.JOBFIELD = location;
        GLO.REPORTFILTER = item;
        INBN.BinID = typedArea;
        GLO.GLOBALREQUEST = toByte(Request::Select);
        picker();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
};

TEST_F(AreaPickers, QuantitiesPerAreaWithAvailableOnHandLessCommitted) {
    // Sends the list, then selects the third row, C3, and confirms it.
    user.in("BrowseINBinQ").click("?SENDTO").clickRow("?BROWSE:1", 3).click("?SELECT:2");
    EXPECT_EQ(pick(BrowseINBinQ, "MAIN", "BOLT"), Response::Completed);
    EXPECT_EQ(INBN.BinID.clipped(), "C3");
    EXPECT_EQ(INBN.LocationID.clipped(), "MAIN");
    EXPECT_EQ(suite::lastSentList().group.HEADER.clipped(),
              "Information for Item BOLT  -  Hex bolt located at MAIN - Main warehouse");
    // Available is on hand less committed: A1 gives 10 - 4 = 6, and C3 gives 2 - 5.5 = -3.5. B2
    // shows zeros because the only B2 rows belong to NUT, or to BOLT at OTHER.
    EXPECT_EQ(test::sentLines(), (Lines{"Area\tDescription\tQty. On Hand\tQty. Committed\tQty. Available",
                                        "A1\tAisle one\t10.0000\t4.0000\t6.0000",
                                        "B2\tBay two\t0.0000\t0.0000\t0.0000",
                                        "C3\tCage three\t2.0000\t5.5000\t-3.5000"}));
}

TEST_F(AreaPickers, AMissingLocationOrItemBlanksOnlyItsHeading) {
    user.in("BrowseINBinQ").click("?SENDTO").close();
    EXPECT_EQ(pick(BrowseINBinQ, "LOST", "NOSUCHITEM"), Response::Cancelled);
    // Both names come out blank, but the heading's fixed words stay.
    EXPECT_EQ(suite::lastSentList().group.HEADER.clipped(), "Information for Item  located at");
    // The two lines are the heading line and the X1 line.
    EXPECT_EQ(test::sentLines().size(), 2u);   // the area filed under the missing location still shows

    user.in("BrowseINBin").click("?SENDTO").close();
    EXPECT_EQ(pick(BrowseINBin, "LOST", ""), Response::Cancelled);
    EXPECT_EQ(test::sentLines(), (Lines{"Area\tDescription", "X1\tFiled under a missing location"}));
}

TEST_F(AreaPickers, AreaPickerSelectsOrLeavesTheCallersValue) {
    // Double-clicking row 2 picks B2 and completes the pick.
    user.in("BrowseINBin").click("?SENDTO").doubleClickRow("?BROWSE:1", 2);
    EXPECT_EQ(pick(BrowseINBin, "MAIN", ""), Response::Completed);
    EXPECT_EQ(INBN.BinID.clipped(), "B2");
    EXPECT_EQ(suite::lastSentList().group.HEADER.clipped(), "Areas at Location MAIN - Main warehouse");
    EXPECT_EQ(test::sentLines(), (Lines{"Area\tDescription", "A1\tAisle one", "B2\tBay two", "C3\tCage three"}));

    // Closing without a selection gives Cancelled.
    user.in("BrowseINBin").click("?CLOSE");
    EXPECT_EQ(pick(BrowseINBin, "MAIN", ""), Response::Cancelled);
}

}  // namespace
}  // namespace krv
