/*
 * Tests copying an item, both through the DuplicateItem dialog and through copyItem directly. A
 * scripted user fills the dialog's target fields. The copy must take the master fields with its
 * stock zeroed, take its own components, prices and vendor lines, leave conversions and notes
 * behind, and write one log row. The rowsOf helpers read each file back for one item, so a copy
 * can be compared with its source. Further tests cover a missing source, a busy file and two
 * stations racing for the same new id.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "items/duplicate_item.h"
#include "items/item_copy.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/probing_user.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// "column=value" of each row of `file` that belongs to `item`, in key order.
template <class R, class Show>
Lines rowsOf(FileManager& file, R& row, const KeyRef& byItem, const char* item, Show show) {
    // SetKey places the file at the key for `item`. TryNext then walks rows while their ItemID
    // still matches, which relies on the key keeping one item's rows together. `show` reads the
    // same global buffer that `row` names.
    Lines lines;
    file.Open();
    row.ItemID = item;
    if (file.SetKey(byItem).found())
        while (file.TryNext().found() && row.ItemID == item) lines.push_back(show());
    file.Close();
    return lines;
}

Lines componentsOf(const char* item) {
    return rowsOf(AccessINAsmbly, INA, INA.KeyItemID, item,
                  [] { return INA.MemberItemID.clipped() + " " + Decimal::fromDouble(INA.Quantity).toString() + " " + INA.UnitName.clipped(); });
}
Lines pricesOf(const char* item) {
    return rowsOf(AccessINPrice, INP, INP.KeyItemID, item,
                  [] { return std::to_string(INP.Level) + " " + INP.Price.get().toString(2) + " " + INP.Unit.clipped(); });
}
Lines vendorLinesOf(const char* item) {
    return rowsOf(AccessINVendor, INV, INV.KeyItemID, item, [] {
        return std::to_string(INV.VendorID.get()) + " " + std::to_string(INV.Priority) + " " + INV.Catalog.clipped() +
               " " + INV.Price.get().toString(2);
    });
}
Lines conversionsOf(const char* item) {
    return rowsOf(AccessINCnvrt, INC, INC.KeyItemUnit, item, [] { return INC.PurchaseUnit.clipped(); });
}

int itemCount(const char* id) {
    AccessINMaster.Open();
    INM.ItemID = id;
    // Gives 1 when the item exists and 0 otherwise, so a missing item is counted rather than
    // failed.
    int count = AccessINMaster.TryFetch(INM.KeyItemID).found() ? 1 : 0;
    AccessINMaster.Close();
    return count;
}

// BOLT with a component, two prices, a vendor line, a conversion, a note and stock; NUT
// with rows of its own.
void addBoltWithItsRows() {
    // BOLT gets nonzero OnHand, OnOrder and OnHandDeduction, so the tests can see the copy start
    // with none of them.
    test::insertRow(AccessINMaster, [] {
        INM.ItemID = "BOLT";
        INM.Description = "Hex bolt";
        INM.Category = "Fasteners";
        INM.LastCost = Decimal::fromText("0.42");
        INM.AverageCost = 0.4;
        INM.OnHand = Decimal::fromText("120");
        INM.OnOrder = Decimal::fromText("30");
        INM.OnHandDeduction = Decimal::fromText("5");
        INM.UD3 = "Zinc";
        INM.Active = 1;
    });
    test::addItem("NUT", "Hex nut");
    test::addComponent("BOLT", "NUT", 2);
    // WASHER belongs to NUT's rows, so seeing it only under NUT shows that the copy takes BOLT's
    // rows alone.
    test::addComponent("NUT", "WASHER", 1);   // another item's: not copied
    test::addPrice("BOLT", 1, "0.95");
    test::addPrice("BOLT", 2, "0.85");
    test::addPrice("NUT", 1, "0.10");
    test::addVendorLine("BOLT", 7, 1, "0.40", "AC-1");
    test::addVendorLine("NUT", 7, 1, "0.05", "AC-2");
    test::insertRow(AccessINCnvrt, [] {
        INC.ItemID = "BOLT";
        INC.PurchaseUnit = "BOX";
        INC.ConversionFactor = 12.0;
    });
    test::addNote("INMaster", "BOLT", "Torque");
    test::addStock("BOLT", "MAIN", "A1", "120");
    test::addUser("ABC", true);
    GLO.LOGUSERACTIVITY = 2;
}

class DuplicateItem : public ::testing::Test {
protected:
    void SetUp() override { addBoltWithItsRows(); }

    // The target id is cleared and the description pre-filled with "Copy of …" before the dialog
    // runs. The answer comes back through GLO.GLOBALRESPONSE.
    Response duplicate(const char* source, const char* description) {
        MOD.SourceItemID = source;
        MOD.SourceItemDescription = description;
        MOD.TargetItemID.clear();
        MOD.TargetItemDescription = std::string("Copy of ") + description;
        ::DuplicateItem();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
};

TEST_F(DuplicateItem, CopiesTheItemWithItsComponentsPricesAndVendorLinesButNoStock) {
    // The new id keeps its letters as typed, as the item form's id does.
    user.in("DuplicateItem").type("?MOD:TARGETITEMID", "Bolt-2").click("?PROCEED");
    EXPECT_EQ(duplicate("BOLT", "Hex bolt"), Response::Completed);
    EXPECT_EQ(MOD.TargetItemID.clipped(), "Bolt-2");

    AccessINMaster.Open();
    INM.ItemID = "Bolt-2";
    ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
    // The copy's record id is kept to check that BOLT's own record is a different one.
    const std::uint32_t copyRecord = INM.RecordID;
    EXPECT_EQ(INM.Description.clipped(), "Copy of Hex bolt");
    EXPECT_EQ(INM.Category.clipped(), "Fasteners");
    EXPECT_EQ(INM.LastCost.get().toString(2), "0.42");
    EXPECT_EQ(INM.AverageCost.get(), 0.4);
    EXPECT_EQ(INM.UD3.clipped(), "Zinc");
    EXPECT_EQ(INM.Active, 1);
    // No phantom stock: the copy has moved nothing yet.
    EXPECT_TRUE(INM.OnHand.get().isZero());
    EXPECT_TRUE(INM.OnOrder.get().isZero());
    EXPECT_TRUE(INM.OnHandDeduction.get().isZero());
    INM.ItemID = "BOLT";
    ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
    EXPECT_NE(INM.RecordID.get(), copyRecord);
    EXPECT_EQ(INM.OnHand.get().toString(0), "120");   // the source keeps its own
    AccessINMaster.Close();

    EXPECT_EQ(componentsOf("Bolt-2"), componentsOf("BOLT"));
    EXPECT_EQ(componentsOf("Bolt-2"), Lines{"NUT 2 EA"});
    // Price rows have a blank unit, hence the trailing space.
    EXPECT_EQ(pricesOf("Bolt-2"), (Lines{"1 0.95 ", "2 0.85 "}));
    EXPECT_EQ(vendorLinesOf("Bolt-2"), Lines{"7 1 AC-1 0.40"});
    // Conversions and notes are left with the source.
    EXPECT_TRUE(conversionsOf("Bolt-2").empty());
    EXPECT_TRUE(test::noteHeadings("INMaster", "Bolt-2").empty());
    EXPECT_EQ(componentsOf("NUT"), Lines{"WASHER 1 EA"});   // other items' rows untouched
    EXPECT_EQ(pricesOf("NUT"), Lines{"1 0.10 "});

    // One log row, in the item maintenance area.
    AccessUserLog.Open();
    ASSERT_TRUE(AccessUserLog.SetKey(USL.KeyRecordID).found());
    ASSERT_TRUE(AccessUserLog.TryNext().found());
    EXPECT_EQ(USL.Area.clipped(), "IN Maintain Item Price File");
    EXPECT_EQ(USL.Text.clipped(), "Added item (Bolt-2) Copy of Hex bolt by duplicating item BOLT");
    EXPECT_FALSE(AccessUserLog.TryNext().found());
    AccessUserLog.Close();
}

TEST_F(DuplicateItem, BlankFieldsOnlyMoveTheFocusAndAnExistingIdIsRefusedWithNothingWritten) {
    // A blank id and a blank description each only move the focus. The existing id NUT brings one
    // message. Cancelling leaves both target fields blank, NUT's rows unchanged and no log row.
    user.in("DuplicateItem").click("?PROCEED")                                   // blank id
        .type("?MOD:TARGETITEMID", "NUT").type("?MOD:TARGETITEMDESCRIPTION", "").click("?PROCEED")
        .type("?MOD:TARGETITEMDESCRIPTION", "Another nut").click("?PROCEED")
        .answerMessage("Item NUT already exists.", 1)
        .click("?CANCEL");
    EXPECT_EQ(duplicate("BOLT", "Hex bolt"), Response::Cancelled);
    ASSERT_EQ(user.messages().size(), 1u) << user.transcriptText();
    EXPECT_EQ(user.messages()[0].request.title, "Invalid Item ID");
    EXPECT_EQ(user.messages()[0].request.icon, ui::MessageIcon::Information);
    EXPECT_TRUE(MOD.TargetItemID.blank());
    EXPECT_TRUE(MOD.TargetItemDescription.blank());
    EXPECT_EQ(componentsOf("NUT"), Lines{"WASHER 1 EA"});
    EXPECT_EQ(pricesOf("NUT"), Lines{"1 0.10 "});
    EXPECT_EQ(vendorLinesOf("NUT"), Lines{"7 1 AC-2 0.05"});
    AccessUserLog.Open();
    ASSERT_TRUE(AccessUserLog.SetKey(USL.KeyRecordID).found());
    EXPECT_FALSE(AccessUserLog.TryNext().found()) << "nothing logged";
    AccessUserLog.Close();
}

TEST_F(DuplicateItem, ClosingTheWindowWithATypedIdCopiesNothingAndHandsNoIdBack) {
    // Closing after tabbing out of a typed id is a cancel: the id comes back blank and no item is
    // written.
    user.in("DuplicateItem").type("?MOD:TARGETITEMID", "BOLT-3").press(ui::key::tab).close();
    EXPECT_EQ(duplicate("BOLT", "Hex bolt"), Response::Cancelled);
    EXPECT_TRUE(MOD.TargetItemID.blank());
    EXPECT_EQ(itemCount("BOLT-3"), 0);
}

// The dialog opens where its window places it, not at the host's start position.
TEST_F(DuplicateItem, OpensWhereItsWindowPlacesIt) {
    // A nonzero host start position must not move the dialog. It is reset right after the run, so
    // later tests start from 0,0.
    GLO.STARTX = 120;
    GLO.STARTY = 80;
    test::ProbingUser probing;
    std::string place;
    probing.probe([&](ui::Window& window) { place = std::to_string(window.x) + "," + std::to_string(window.y); });
    probing.in("DuplicateItem").close();
    duplicate("BOLT", "Hex bolt");
    GLO.STARTX = GLO.STARTY = 0;
    probing.expectDone();
    EXPECT_EQ(place, "0,0");
}

TEST_F(DuplicateItem, ASourceGoneMeanwhileWritesNothing) {
    // Called without the dialog, on a source that does not exist: the copy fails with the INMaster
    // read error and writes nothing.
    const ItemCopy copy = copyItem("GONE", "GONE-2", "Copy of gone");
    EXPECT_EQ(copy.outcome, ItemCopy::Outcome::Failed);
    EXPECT_EQ(copy.failure, "Record Not Found Getting INMaster");
    EXPECT_EQ(itemCount("GONE-2"), 0);
}

// The fixture's user keeps the process clock, so the 5-second wait passes at once.
TEST_F(DuplicateItem, FilesKeptBusyLongerThanTheWaitRefuseTheCopyWholly) {
    std::promise<void> holding, done;
    std::thread holder([&] {
        folder.useOnThisThread();
        AccessINMaster.Open();
        ASSERT_EQ(AccessINMaster.UseFile(), Level::Benign);
        // The holder thread keeps a transaction open on INMaster until `done` is set. It signals
        // `holding` only once the transaction is open, so the copy below always meets a busy file.
        ASSERT_EQ(beginTransaction(0, {&INMaster}), 0);
        holding.set_value();
        done.get_future().wait();
        EXPECT_EQ(rollbackTransaction(), 0);
        AccessINMaster.Close();
        closeSessionConnections();
    });
    holding.get_future().wait();
    const ItemCopy copy = copyItem("BOLT", "BOLT-2", "Copy of Hex bolt");
    // The hold is released only after copyItem has returned, so the copy saw the file busy
    // throughout.
    done.set_value();
    holder.join();
    EXPECT_EQ(copy.outcome, ItemCopy::Outcome::Busy);
    EXPECT_EQ(itemCount("BOLT-2"), 0);
    EXPECT_TRUE(pricesOf("BOLT-2").empty());
}

// On the real clock, so that the loser really waits for the winner's transaction.
TEST(DuplicateItemConcurrency, TwoUsersCopyingToTheSameIdAtOnceMakeOneWholeCopy) {
    test::TempDataFolder folder;
    addBoltWithItsRows();
    // Each station waits until both have counted in, so the two copies start together.
    std::atomic<int> ready{0};
    ItemCopy results[2];
    auto station = [&](int n) {
        folder.useOnThisThread();
        ++ready;
        while (ready < 2) std::this_thread::yield();
        results[n] = copyItem("BOLT", "BOLT-2", n == 0 ? "First copy" : "Second copy");
        closeSessionConnections();
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    // Exactly one station copies and the other is told the id exists. The single BOLT-2 must then
    // be whole: one component, two prices and one vendor line.
    const int copied = (results[0].outcome == ItemCopy::Outcome::Copied) + (results[1].outcome == ItemCopy::Outcome::Copied);
    const int refused = (results[0].outcome == ItemCopy::Outcome::Exists) + (results[1].outcome == ItemCopy::Outcome::Exists);
    EXPECT_EQ(copied, 1);
    EXPECT_EQ(refused, 1) << int(results[0].outcome) << int(results[1].outcome) << results[0].failure << results[1].failure;
    EXPECT_EQ(itemCount("BOLT-2"), 1);
    EXPECT_EQ(componentsOf("BOLT-2"), Lines{"NUT 2 EA"});
    EXPECT_EQ(pricesOf("BOLT-2"), (Lines{"1 0.95 ", "2 0.85 "}));
    EXPECT_EQ(vendorLinesOf("BOLT-2"), Lines{"7 1 AC-1 0.40"});
}

}  // namespace
}  // namespace krv
