/*
 * Tests the window that adds a vendor line to item BOLT. Each test scripts a watching user's
 * typing, key presses and clicks, then runs an insert request through the global request and
 * response fields. It then reads the stored vendor lines back as text. Before each test, SetUp
 * files vendor 7, item BOLT with unit EA and three conversions, and loads the item.
 */
#include <gtest/gtest.h>

#include "items/update_in_vendor.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/watching_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// "vendor unit factor price" of every line of BOLT.
std::vector<std::string> linesOfBolt() {
    std::vector<std::string> rows;
    AccessINVendor.Open();
    INV.ItemID = "BOLT";
    // Rows are read only when the key lookup finds BOLT, and the loop stops at the end of the file
    // or at the first row of another item.
    if (AccessINVendor.SetKey(INV.KeyItemID).found())
        while (AccessINVendor.TryNext().found() && INV.ItemID == "BOLT")
            rows.push_back(std::to_string(INV.VendorID.get()) + " " + INV.PurchaseUnit.clipped() + " " +
                           Decimal::fromDouble(INV.ConversionFactor.get()).toString() + " " +
                           INV.Price.get().toString(2));
    AccessINVendor.Close();
    return rows;
}

class UpdateINVendor : public ::testing::Test {
protected:
    void SetUp() override {
        test::addVendor(7, "Acme Supply");
        test::addTypedItem("BOLT", "Hex bolt", 'N', "0", "EA");
        // The factors cover a whole, a large and a fractional case; 0.125 reads back as 0.13 once
        // rounded to two places.
        for (const auto& conversion : {std::pair{"BOX", 12.0}, std::pair{"CASE", 144.0}, std::pair{"BAG", 0.125}})
            test::insertRow(AccessINCnvrt, [&] {
                INC.ItemID = "BOLT";
                INC.PurchaseUnit = conversion.first;
                INC.ConversionFactor = conversion.second;
            });
        test::loadItem("BOLT");
    }

    // Sets the global request to Insert, runs the window's procedure and maps the global response
    // code to a Response.
    Response insert() {
        GLO.GLOBALREQUEST = toByte(Request::Insert);
        ::UpdateINVendor();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    test::TempDataFolder folder;
    // Records each value the conversion description field takes, so a test can check every unit
    // the user passed through.
    test::WatchingUser user{"?CONVERSIONDESC"};
};

TEST_F(UpdateINVendor, UnitsAreTheItemsOwnThenItsConversionsAndTheChosenFactorIsCopied) {
    // Choosing row 4 (CASE) and then row 2 (BAG) shows both descriptions, but only the last
    // choice, BAG at 0.13, is stored.
    user.in("UpdateINVendor").type("?INV:VendorID", "7").press(ui::key::tab)
        .choose("?LOCALUNITNAME", 4)   // units in key order: EA, BAG, BOX, CASE
        .choose("?LOCALUNITNAME", 2)
        .type("?INV:Price", "99.5").click("?OK");
    EXPECT_EQ(insert(), Response::Completed);
    EXPECT_EQ(user.seen(), (std::vector<std::string>{"", "144 EA per CASE", "0.13 EA per BAG"}));
    EXPECT_EQ(linesOfBolt(), (std::vector<std::string>{"7 BAG 0.13 99.50"}));
}

TEST_F(UpdateINVendor, ANewLineStartsOnTheItemsOwnUnit) {
    user.in("UpdateINVendor").type("?INV:VendorID", "7").press(ui::key::tab).click("?OK");
    EXPECT_EQ(insert(), Response::Completed);
    EXPECT_EQ(linesOfBolt(), (std::vector<std::string>{"7 EA 1 0.00"}));
}

TEST_F(UpdateINVendor, AnUnknownVendorIsPickedFromTheListAndItsDetailsShown) {
    test::insertRow(AccessAPVendor, [] {
        APV.VendorID = 8;
        APV.VendorName = "Best Bolts";
        APV.Address = "1 Main St";
        APV.City = "Springfield";
        APV.State = "IL";
        APV.ZipCode = "62701";
    });
    test::WatchingUser watcher{"?ADDRESSLINE2"};
    // Vendor 55 is not on file, so tabbing opens the vendor browse list, where row 2 is vendor 8.
    watcher.in("UpdateINVendor").type("?INV:VendorID", "55").press(ui::key::tab)
        .in("BROWSEAPVENDOR").clickRow("?List", 2).click("?Select")
        .in("UpdateINVendor").click("?OK");
    EXPECT_EQ(insert(), Response::Completed);
    EXPECT_EQ(watcher.seen().back(), "Springfield, IL  62701");   // no second line: the city line moves up
    EXPECT_EQ(linesOfBolt(), (std::vector<std::string>{"8 EA 1 0.00"}));
}

TEST_F(UpdateINVendor, OKRefusesAVendorNotOnFileAndAPurchaseUnitLeftBlank) {
    user.in("UpdateINVendor").type("?INV:VendorID", "55").press(ui::key::tab)
        .in("BROWSEAPVENDOR").click("?Close")
        .in("UpdateINVendor").click("?OK").answerMessage("Vendor 55 is not on file", 1)
        .type("?INV:VendorID", "0").click("?OK");
    EXPECT_EQ(insert(), Response::Completed);
    EXPECT_EQ(linesOfBolt(), (std::vector<std::string>{"0 EA 1 0.00"}));

    AccessINMaster.Open();
    INM.ItemID = "BOLT";
    INM.Unit = "";   // an item without a selling unit gives the new line none
    test::WatchingUser again{"?CONVERSIONDESC"};
    // With a blank unit, OK does not complete and shows no message, so cancel ends the request as
    // Cancelled.
    again.in("UpdateINVendor").click("?OK").click("?CANCEL");
    EXPECT_EQ(insert(), Response::Cancelled);
    EXPECT_TRUE(again.messages().empty());
    AccessINMaster.Close();
}

}  // namespace
}  // namespace krv
