/*
 * Drives the item conversion form against a temporary data folder. The fixture seeds item BOLT
 * with a CASE conversion of 144 and loads it. run sets the global request, calls UpdateINCnvrt and
 * maps the global response back. Meanwhile a scripted user fills in and confirms the window and
 * watches the spelt-out conversion. conversionsOf then reads the stored rows back, so each test
 * can check what was really written.
 */
#include <gtest/gtest.h>

#include "items/update_in_cnvrt.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/watching_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// "unit factor" of every conversion of `item`, in unit order.
std::vector<std::string> conversionsOf(const char* item) {
    // Returns an empty list when the item has no conversions, because nothing is pushed unless
    // SetKey finds a row.
    std::vector<std::string> rows;
    AccessINCnvrt.Open();
    INC.ItemID = item;
    // With the unit blank, SetKey starts at the item's lowest key. The loop stops at the first row
    // that belongs to another item. Each factor goes through std::to_string's six decimals and is
    // cut to six characters, so 144 becomes "144.00" and 12 becomes "12.000".
    INC.PurchaseUnit = "";
    if (AccessINCnvrt.SetKey(INC.KeyItemUnit).found())
        while (AccessINCnvrt.TryNext().found() && INC.ItemID == item)
            rows.push_back(INC.PurchaseUnit.clipped() + " " + std::to_string(INC.ConversionFactor.get()).substr(0, 6));
    AccessINCnvrt.Close();
    return rows;
}

class UpdateINCnvrt : public ::testing::Test {
protected:
    void SetUp() override {
        test::addTypedItem("BOLT", "Hex bolt", 'N', "0", "EA");
        test::insertRow(AccessINCnvrt, [] {
            INC.ItemID = "BOLT";
            INC.PurchaseUnit = "CASE";
            INC.ConversionFactor = 144;
        });
        test::loadItem("BOLT");
    }

    // For Change and View, the existing BOLT/CASE row is fetched into the INC buffer before the
    // form is called. Insert skips the fetch and starts from whatever the buffer holds.
    Response run(Request request) {
        if (request != Request::Insert) {
            AccessINCnvrt.Open();
            INC.ItemID = "BOLT";
            INC.PurchaseUnit = "CASE";
            EXPECT_TRUE(AccessINCnvrt.Fetch(INC.KeyItemUnit).found());
            AccessINCnvrt.Close();
        }
        GLO.GLOBALREQUEST = toByte(request);
        ::UpdateINCnvrt();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    test::TempDataFolder folder;
    test::WatchingUser user{"?CONVERSIONDESCRIPTION"};
};

TEST_F(UpdateINCnvrt, ANewUnitBelongsToTheItemAndItsConversionIsSpeltOut) {
    user.in("UpdateINCnvrt").type("?INC:PurchaseUnit", "BOX").press(ui::key::tab)
        .type("?INC:ConversionFactor", "12").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(user.lastCaption(), "Adding a Conversion Factor");
    // The description first shows only the stocking unit EA. It gains the typed unit BOX once tab
    // leaves the unit entry.
    EXPECT_EQ(user.seen(), (std::vector<std::string>{"EA per", "EA per BOX"}));
    // The new BOX row is stored beside the seeded CASE row and is read back before it, in unit
    // order.
    EXPECT_EQ(conversionsOf("BOLT"), (std::vector<std::string>{"BOX 12.000", "CASE 144.00"}));
}

TEST_F(UpdateINCnvrt, AChangeOpensOnTheConversionAndCancelKeepsIt) {
    user.in("UpdateINCnvrt").type("?INC:ConversionFactor", "100").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    EXPECT_EQ(user.seen().front(), "EA per CASE");
    EXPECT_EQ(user.lastCaption(), "Changing a Conversion Factor");
    // Cancel after typing 100 leaves the stored factor at 144.
    EXPECT_EQ(conversionsOf("BOLT"), (std::vector<std::string>{"CASE 144.00"}));
}

TEST_F(UpdateINCnvrt, ASecondRowForAUnitIsRefusedAndTheFormStaysOpenToMendIt) {
    user.in("UpdateINCnvrt").type("?INC:PurchaseUnit", "CASE").type("?INC:ConversionFactor", "10").click("?OK")
        .answerMessage("Creates Duplicate Key", 1)
        .type("?INC:PurchaseUnit", "PALLET").click("?OK");
    // Typing CASE again hits the seeded row's key. After the message is answered the form is still
    // open, so the retyped PALLET is saved with factor 10 and CASE keeps 144.
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    EXPECT_EQ(conversionsOf("BOLT"), (std::vector<std::string>{"CASE 144.00", "PALLET 10.000"}));
}

}  // namespace
}  // namespace krv
