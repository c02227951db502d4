// What OK does on the item form: its checks, the defaults of a new item and the pick method,
// the price-change notes, the prompts, the activity log, and two stations at one item.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <thread>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// This adds a record of where the form's focus was, for tests that follow the focus from wait to
// wait.
class ItemFormOk : public test::ItemForm {
protected:
    // The use name of the control with the focus each time the item form waits.
    void watchFocus() {
        // The probe runs at every wait of any window, but it keeps only the item form's focused
        // control.
        user.probe([this](ui::Window& window) {
            if (window.procedureName == "UpdateINMaster") focus.push_back(window.control(window.focus()).useName);
        });
    }

    // The entries are in the order of the form's waits, so back() is the focus at the last wait.
    Lines focus;
};

// Each case starts from a valid new item NUT and then spoils one field. OK must refuse with the
// expected message, or with none, and leave the focus on the control at fault. Otherwise the item
// must be saved.
TEST_F(ItemFormOk, ChecksRefuseTheSaveInOrderAndSendTheUserToTheControl) {
    struct Case {
        const char* name;
        std::function<void(test::ScriptedUser&)> fill;   // over id NUT, description, unit
        const char* message;                              // blank: none shown
        const char* focus;
        bool saved;
    };
    // The closure captures by value because control and text are arguments that end with this
    // call, while the closure runs later.
    auto typing = [](const std::string& control, const std::string& text) {
        return [=](test::ScriptedUser& u) { u.type(control, text); };
    };
    // An empty message means none is expected. "no account" is refused silently, and Exempt lets a
    // blank account through. A cost code needs a code on file plus an upper-case type letter:
    // "100200" and "100200m" fail, "999999M" is not on file, and "100200M" saves.
    const Case cases[] = {
        {"no id", typing("?INM:ItemID", ""), "Item ID is Required", "?INM:ItemID", false},
        {"no description", typing("?INM:Description", ""), "Description is Required", "?INM:Description", false},
        {"no unit", typing("?INM:Unit", ""), "Unit Name is Required", "?INM:Unit", false},
        {"no account", typing("?INM:GLAccount", ""), "", "?INM:GLAccount", false},
        {"exempt, no account", [](test::ScriptedUser& u) { u.click("?INM:Exempt").type("?INM:GLAccount", ""); }, "", "",
         true},
        {"cost code without type", typing("?INM:CostCode", "100200"), "valid cost code", "?INM:CostCode", false},
        {"lower-case type", typing("?INM:CostCode", "100200m"), "valid cost code", "?INM:CostCode", false},
        {"cost code not on file", typing("?INM:CostCode", "999999M"), "valid cost code", "?INM:CostCode", false},
        {"cost code with type", typing("?INM:CostCode", "100200M"), "", "", true},
    };
    for (const Case& c : cases) {
        // A fresh scripted user per case keeps steps and messages from an earlier case out of this
        // one.
        test::ProbingUser script;
        std::string lastFocus;
        script.probe([&](ui::Window& window) {
            // This value is overwritten at every wait, so after the run it holds the focus at the
            // form's last wait.
            if (window.procedureName == "UpdateINMaster") lastFocus = window.control(window.focus()).useName;
        });
        script.in("UpdateINMaster").type("?INM:ItemID", "NUT").type("?INM:Description", "Hex nut")
            .type("?INM:Unit", "EA");
        c.fill(script);
        script.click("?OK");
        // A message is answered only when one is expected, and the count check below then requires
        // exactly that one.
        if (*c.message) script.answerMessage(c.message, 1);
        // A refused OK leaves the form open, so Cancel closes it.
        if (!c.saved) script.click("?CANCEL");
        EXPECT_EQ(run(Request::Insert), c.saved ? Response::Completed : Response::Cancelled) << c.name;
        script.expectDone();
        EXPECT_EQ(script.messages().size(), *c.message ? 1u : 0u) << c.name;
        if (!c.saved) {
            EXPECT_EQ(lastFocus, c.focus) << c.name;
        }
        // itemOnFile returns a blank record when the id is missing, so its ItemID equals "NUT"
        // only if the case saved it.
        EXPECT_EQ(test::itemOnFile("NUT").ItemID == "NUT", c.saved) << c.name;
        // NUT is deleted here because the next case inserts NUT again.
        if (c.saved) {   // the next case adds NUT again
            AccessINMaster.Open();
            INM.ItemID = "NUT";
            ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
            ASSERT_EQ(AccessINMaster.DeleteRecord(), Level::Benign);
            AccessINMaster.Close();
        }
    }
}

// A check that fails on the General tab while the person is on another shows the General tab
// with the focus in the field, so that what they type next mends it and the next OK saves.
TEST_F(ItemFormOk, ACheckFailingOnAnotherTabShowsItsTabWithTheFocusInTheField) {
    // A refused check must bring back the tab of the field at fault with the focus in it. Keys
    // pressed afterwards then land in that field.
    struct Case {
        const char* control;
        const char* wrong;
        const char* message;
        const char* mended;  // typed key by key where the focus went
    };
    const Case cases[] = {
        {"?INM:CostCode", "100200", "valid cost code", "100200M"},
        {"?INM:Description", "", "Description is Required", "nut"},
    };
    for (const Case& c : cases) {
        test::ScriptedUser script;
        // The script makes the field wrong, moves to tab 4 and presses OK, which fails the check.
        script.in("UpdateINMaster")
            .type("?INM:ItemID", "NUT")
            .type("?INM:Description", "Hex nut")
            .type("?INM:Unit", "EA")
            .type(c.control, c.wrong)
            .chooseTab("?TAB:4")
            .click("?OK")
            .answerMessage(c.message, 1);
        // Each character becomes a key press into whatever has the focus. An upper-case letter is
        // pressed with shift, and anything else goes through toupper: "nut" gives N, U, T and
        // "100200M" ends with M|shift. If the focus had not moved, these keys would miss the field
        // and the next OK would not save.
        for (const unsigned char key : std::string(c.mended))
            script.press(std::isupper(key) ? key | ui::key::shift : std::toupper(key));
        script.click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed) << c.control;
        script.expectDone();
        EXPECT_EQ(test::itemOnFile("NUT").ItemID, "NUT") << c.control;
        // NUT is removed so the second case can insert it again.
        AccessINMaster.Open();
        INM.ItemID = "NUT";
        ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
        ASSERT_EQ(AccessINMaster.DeleteRecord(), Level::Benign);
        AccessINMaster.Close();
    }
}

// The category drop list holds two entries, and choosing the second (Tools) changes the category.
TEST_F(ItemFormOk, AChangedCategorySendsTheFirstOKToTheInventoryAccountWithoutAWord) {
    for (const char* category : {"Fasteners", "Tools"})
        test::insertRow(AccessDropList, [&] {
            DPL.FieldName = "INM Category";
            DPL.StringVal = category;
        });
    watchFocus();
    // After the category changes, the first OK silently moves the focus to the inventory account
    // and the second OK saves.
    user.in("UpdateINMaster").choose("?INM:Category", 2).click("?OK").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_TRUE(user.messages().empty()) << user.transcriptText();
    // At least two waits must be recorded, so back() reflects the wait after the first OK.
    ASSERT_GE(focus.size(), 2u);
    EXPECT_EQ(focus.back(), "?INM:GLAccount");
    EXPECT_EQ(test::itemOnFile("BOLT").Category, "Tools");
}

// A category not on file is offered as a new one, whether the person leaves it by Enter or by
// Tab; the dialog saves on Enter, and its Cancel gives the category back as it was.
TEST_F(ItemFormOk, ANewCategoryIsOfferedOnEnterAndCancelGivesTheCategoryBack) {
    // Only Tools is on file, so both "Fixings" and "Gadgets" count as new categories.
    test::insertRow(AccessDropList, [&] {
        DPL.FieldName = "INM Category";
        DPL.StringVal = "Tools";
    });
    std::string shownAfterCancel;
    // This keeps the category text shown at each wait, so after the run it holds the value shown
    // after the dialog's Cancel.
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINMaster")
            shownAfterCancel = clip(window.control(window.number("?INM:Category")).text);
    });
    // "Fixings" is left by Enter, and its dialog saves on Enter. "Gadgets" is left by Tab, and its
    // dialog is cancelled, which should put back "Fixings".
    user.in("UpdateINMaster")
        .type("?INM:Category", "Fixings")
        .press(ui::key::enter)
        .in("Category")
        .press(ui::key::enter)
        .in("UpdateINMaster")
        .type("?INM:Category", "Gadgets")
        .press(ui::key::tab)
        .in("Category")
        .click("?Cancel")
        .in("UpdateINMaster")
        .click("?OK")
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_EQ(test::itemOnFile("BOLT").Category, "Fixings");
    EXPECT_EQ(shownAfterCancel, "Fixings");
    AccessDropList.Open();
    ASSERT_EQ(AccessDropList.UseFile(), Level::Benign);
    // Gadgets was never added, so only Tools and Fixings are in the list.
    EXPECT_EQ(DropList.records(), 2);  // Tools and Fixings
    AccessDropList.Close();
}

// Costing "A" gives LIFO, "F" gives FIFO, and no system record gives LIFO. The account primed into
// a new item is the system record's default inventory account, or blank when there is no record.
TEST_F(ItemFormOk, ANewItemTakesItsPickMethodAndAccountFromTheSystemRecord) {
    struct Case {
        const char* costing;   // blank: no system record
        const char* account;   // primed
        const char* pickMethod;
    };
    const Case cases[] = {{"A", "1300", "LIFO"}, {"F", "1300", "FIFO"}, {"", "", "LIFO"}};
    for (const Case& c : cases) {
        // The Systems file is cleared so that each case sees only the record it adds, or none at
        // all.
        AccessSystems.Open();
        ASSERT_EQ(AccessSystems.UseFile(), Level::Benign);
        while (Systems.set() == 0 && Systems.next() == 0) ASSERT_EQ(AccessSystems.DeleteRecord(), Level::Benign);
        AccessSystems.Close();
        if (*c.costing) test::setCosting(c.costing, c.account);
        test::ProbingUser script;
        // "unseen" makes the probe keep only the first wait's value, which is the account primed
        // before anything was typed.
        std::string primedAccount = "unseen";
        script.probe([&](ui::Window& window) {
            if (primedAccount == "unseen") primedAccount = clip(test::controlOf(window, "?INM:GLAccount").text);
        });
        // Each case gets its own id (NEWA, NEWF, NEW), so earlier saves need no cleanup.
        const std::string id = std::string("NEW") + c.costing;
        script.in("UpdateINMaster").type("?INM:ItemID", id).type("?INM:Description", "New").type("?INM:Unit", "EA")
            .type("?INM:GLAccount", "1200").press(ui::key::tab).click("?OK");
        EXPECT_EQ(run(Request::Insert), Response::Completed) << c.costing;
        EXPECT_EQ(primedAccount, c.account) << c.costing;
        const INMasterRecord saved = test::itemOnFile(id.c_str());
        EXPECT_EQ(saved.DefaultPickMethod, c.pickMethod) << c.costing;
        EXPECT_EQ(saved.Active.value, 1) << c.costing;
        EXPECT_EQ(saved.AssemblyType, "N") << c.costing;
    }
}

// A plain OK keeps FIFO, the fixture's pick method. Turning serial tracking on shows the serial
// button, saves "Serialized" as the pick method and zeroes the conversion factor of each of BOLT's
// vendor lines.
TEST_F(ItemFormOk, SerialTrackingSavesItsPickMethodAndClearsTheVendorLinesFactors) {
    // A second vendor line makes sure the clearing covers more than one line.
    test::addVendorLine("BOLT", 8, 2, "5", "", "CASE", 0);
    user.in("UpdateINMaster").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_EQ(test::itemOnFile("BOLT").DefaultPickMethod, "FIFO");

    Lines serialButton;   // hidden or shown at each wait
    user.probe([&](ui::Window& window) {
        serialButton.push_back(test::controlOf(window, "?SERIALBUTTON").hide ? "hidden" : "shown");
    });
    user.in("UpdateINMaster").click("?INM:Serialized").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    // The button is hidden at the first wait and shown after Serialized is clicked.
    EXPECT_EQ(serialButton, (Lines{"hidden", "shown"}));
    EXPECT_EQ(test::itemOnFile("BOLT").DefaultPickMethod, "Serialized");
    AccessINVendor.Open();
    INV.ItemID = "BOLT";
    ASSERT_TRUE(AccessINVendor.SetKey(INV.KeyItemID).found());
    while (AccessINVendor.TryNext().found() && INV.ItemID == "BOLT")
        EXPECT_EQ(INV.ConversionFactor.get(), 0.0) << INV.VendorID.get();
    AccessINVendor.Close();
}

// Deleting the level-3 price and adding level 2 must leave one note for each. The notes come in
// the order of the actions, with prices padded to four places.
TEST_F(ItemFormOk, SavingNotesEachPriceAddedOrDeletedSinceTheFormOpened) {
    user.in("UpdateINMaster").chooseTab("?TAB:2")
        .clickRow("?BROWSE:2", 2).click("?DELETE:3").answerMessage("", 1)
        .click("?INSERT:3").type("?EIP:1", "2").press(ui::key::tab).type("?EIP:2", "12.5").press(ui::key::enter)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "2 12.50"}));
    EXPECT_EQ(test::itemNotes("BOLT"),
              (Lines{"New Sales Price: A new sales price was added, Level: 2, Price:   12.5000.",
                     "Deleted Sales Price: A sales price was deleted, Level: 3, Price:    8.0000."}));
}

// A new item's rows hang on its id as typed: once a price is added the id can no longer be
// changed, and the item and its price are saved under the one id.
TEST_F(ItemFormOk, ANewItemsIdIsFixedOnceAPriceHangsOnIt) {
    // A state is recorded only when it differs from the previous one, so the list shows each
    // change of the id entry once.
    Lines idEntry;  // the id entry's state each time the form waits
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const std::string state = window.isEnabled(window.number("?INM:ItemID")) ? "open" : "fixed";
        if (idEntry.empty() || idEntry.back() != state) idEntry.push_back(state);
    });
    // Retyping the id as NEW2 is allowed because no price hangs on the item yet. Adding the price
    // then fixes the id.
    user.in("UpdateINMaster")
        .type("?INM:ItemID", "NEW1")
        .type("?INM:ItemID", "NEW2")
        .type("?INM:Description", "Wing nut")
        .type("?INM:Unit", "EA")
        .type("?INM:GLAccount", "1200")
        .chooseTab("?TAB:2")
        .click("?INSERT:3")
        .type("?EIP:1", "1")
        .press(ui::key::tab)
        .type("?EIP:2", "3.5")
        .press(ui::key::enter)
        .chooseTab("?TAB:1")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    EXPECT_EQ(idEntry, (Lines{"open", "fixed"}));
    EXPECT_EQ(test::itemOnFile("NEW2").Description.clipped(), "Wing nut");
    EXPECT_EQ(test::pricesOf("NEW2"), Lines{"1 3.50"});
}

// The note carries the vendor line the fixture added: vendor 7, price 4.5 per BOX and priority 1.
TEST_F(ItemFormOk, AVendorLineDeletedThroughItsFormIsNoted) {
    user.in("UpdateINMaster").chooseTab("?TAB:4").clickRow("?LIST", 1).click("?DELETE").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_EQ(test::itemNotes("BOLT"), (Lines{"Vendor Price Deleted: A vendor purchase price was deleted, Vendor: 7, "
                                              "Price:    4.5000 per BOX, Priority: 1."}));
}

// The edited price reaches the file at once and stays after Cancel, but no price-change note is
// written.
TEST_F(ItemFormOk, APriceEditedAndThenCancelledStaysWithoutANote) {
    user.in("UpdateINMaster").chooseTab("?TAB:2")
        .clickRow("?BROWSE:2", 1).click("?CHANGE:3").press(ui::key::tab).type("?EIP:2", "11").press(ui::key::enter)
        .click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 11.00", "3 8.00"}));
    EXPECT_TRUE(test::itemNotes("BOLT").empty());
}

// With logging on, a plain OK writes no row. Then one change and one insert give exactly one row
// each.
TEST_F(ItemFormOk, TheActivityLogHasARowOnlyWhenTheItemWasAddedOrChanged) {
    GLO.LOGUSERACTIVITY = 2;
    user.in("UpdateINMaster").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    EXPECT_TRUE(test::loggedActivity().empty());

    user.in("UpdateINMaster").type("?INM:Description", "Hex bolts").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.in("UpdateINMaster").type("?INM:ItemID", "NUT").type("?INM:Description", "Hex nut").type("?INM:Unit", "EA")
        .click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    // Logging is a global setting, so it is switched off before the assertion can end the test.
    GLO.LOGUSERACTIVITY = 0;
    EXPECT_EQ(test::loggedActivity(), (Lines{"Changed item (BOLT) Hex bolts", "Added item (NUT) Hex nut"}));
}

// Another user works on the company while this one has the form open.
void meanwhile(const test::TempDataFolder& folder, const std::function<void()>& work) {
    std::thread other([&] {
        folder.useOnThisThread();
        work();
    });
    other.join();
}

// The form writes only the prompts this user edited. U2, changed on file by another station at the
// first wait, keeps that station's value.
TEST_F(ItemFormOk, OnlyThePromptsTheUserEditedAreWritten) {
    bool once = false;
    std::vector<int> promptStringsShown;   // at each wait
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        int shown = 0;
        // The probe counts how many of the 15 prompt labels are visible. It reads 15 in normal
        // view and 0 while prompts are being edited, so the expected list shows edit mode switched
        // on and off again.
        for (int n = 1; n <= 15; ++n) shown += test::controlOf(window, "?USD:U" + std::to_string(n) + ":2").hide ? 0 : 1;
        promptStringsShown.push_back(shown);
        if (once) return;
        once = true;
        meanwhile(folder, [] {
            AccessUserDef.Open();
            USD.File = "INMaster";
            ASSERT_TRUE(AccessUserDef.TryFetch(UserDefRecord::KeyFile).found());
            USD.U2 = "Theirs";
            EXPECT_EQ(AccessUserDef.TryUpdate(), Level::Benign);
            AccessUserDef.Close();
        });
    });
    user.in("UpdateINMaster").chooseTab("?TAB:6").click("?EDITUSERDEFINED").type("?USD:U1", "Colour")
        .click("?EDITUSERDEFINED").type("?INM:UD1", "Zinc").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_EQ(promptStringsShown, (std::vector<int>{15, 15, 0, 0, 15, 15}));
    AccessUserDef.Open();
    USD.File = "INMaster";
    ASSERT_TRUE(AccessUserDef.TryFetch(UserDefRecord::KeyFile).found());
    EXPECT_EQ(USD.U1, "Colour");
    EXPECT_EQ(USD.U2, "Theirs");
    AccessUserDef.Close();
    EXPECT_EQ(test::itemOnFile("BOLT").UD1, "Zinc");
}

// A form that cannot read the item's vendors does not open, told once, and writes nothing: not
// even the prompts row a first opening adds.
TEST_F(ItemFormOk, AFormThatCannotReadTheVendorsOpensNotAndAddsNoPromptsRow) {
    // Dropping a column from INVendor makes reading the item's vendors fail when the form opens.
    test::runSql(folder, "ALTER TABLE INVendor DROP COLUMN Catalog");
    for (const Request request : {Request::Insert, Request::Change}) {
        // Each opening of the form is counted as a press of its own.
        ++ui::Desktop::current().pressesTaken;  // each form opened by a press of its own
        user.answerMessage("attempting to access a record from the INVendor file", 1);
        EXPECT_EQ(run(request), Response::Cancelled);
        user.expectDone();
        AccessUserDef.Open();
        USD.File = "INMaster";
        // The prompts row must still be absent after the form is refused.
        EXPECT_TRUE(AccessUserDef.TryFetch(UserDefRecord::KeyFile).notThere());
        AccessUserDef.Close();
    }
}

// The price level is checked as the row is written, so a level another station gave the
// item while this one was typing its row is refused.
TEST_F(ItemFormOk, APriceLevelAnotherStationAddedWhileTheRowWasTypedIsRefused) {
    // The other station adds level 2 at the wait where the typed price shows "7", which is after
    // the level was typed and before Enter writes the row.
    bool once = false;
    user.probe([&](ui::Window& window) {
        if (once || window.procedureName != "UpdateINMaster" || window.number("?EIP:2") == 0 ||
            clip(test::controlOf(window, "?EIP:2").text) != "7")
            return;
        once = true;
        meanwhile(folder, [] { test::addPrice("BOLT", 2, "6.50"); });
    });
    // Enter is refused because level 2 now exists, and Esc abandons the row before OK saves the
    // item.
    user.in("UpdateINMaster")
        .chooseTab("?TAB:2")
        .click("?INSERT:3")
        .type("?EIP:1", "2")
        .press(ui::key::tab)
        .type("?EIP:2", "7")
        .press(ui::key::enter)
        .answerMessage("at level 2 already", 1)
        .press(ui::key::esc)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_TRUE(once);
    // Level 2 keeps the other station's price, 6.50, and the typed 7 is gone.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00", "2 6.50"}));
}

// At the first wait, a second station named BOB changes the UPC and the level-3 price of the same
// item and saves. This user's first OK then meets the change, is answered, and the second OK saves
// the description without losing BOB's UPC.
TEST_F(ItemFormOk, TwoStationsChangingOneItemLoseNothing) {
    GLO.LOGUSERACTIVITY = 2;
    bool once = false;
    user.probe([&](ui::Window& window) {
        if (once || window.procedureName != "UpdateINMaster") return;
        once = true;
        meanwhile(folder, [this] {
            // These globals set the other station's own logging, user and ini folder on its thread
            // before it runs the form.
            GLO.LOGUSERACTIVITY = 2;
            GLO.USERID = "BOB";
            GLO.INIPATH = folder.path();
            test::ScriptedUser bob;
            bob.in("UpdateINMaster").type("?INM:UPC", "123456").chooseTab("?TAB:2").clickRow("?BROWSE:2", 2)
                .click("?CHANGE:3").press(ui::key::tab).type("?EIP:2", "9").press(ui::key::enter).click("?OK");
            EXPECT_EQ(run(Request::Change), Response::Completed);
            bob.expectDone();
        });
    });
    user.in("UpdateINMaster").type("?INM:Description", "Hex bolt, zinc").click("?OK")
        .answerMessage("Record Changed By Another Station", 1)
        .type("?INM:Description", "Hex bolt, zinc").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    const INMasterRecord saved = test::itemOnFile("BOLT");
    EXPECT_EQ(saved.Description, "Hex bolt, zinc");
    EXPECT_EQ(saved.UPC.get().toString(), "123456");
    // BOB's row comes first and names the description he saved, which was unchanged; this user's
    // row follows.
    EXPECT_EQ(test::loggedActivity(), (Lines{"Changed item (BOLT) Hex bolt", "Changed item (BOLT) Hex bolt, zinc"}));
    // Each station notes the price change it saw happen while its form was open.
    EXPECT_EQ(test::itemNotes("BOLT"),
              (Lines{"Changed Sales Price: Price level 3 was changed from    8.0000 to    9.0000.",
                     "Changed Sales Price: Price level 3 was changed from    8.0000 to    9.0000."}));
    GLO.LOGUSERACTIVITY = 0;
}

// A report printed from the form reads items through the form's own buffer; afterwards the
// form still holds the item as it read it, so a change another station made before the print
// is not written over by the next OK, whichever way the history is printed.
TEST_F(ItemFormOk, AnItemAnotherStationChangedIsNotWrittenOverAfterAPrint) {
    // Button 1 prints now and button 2 views limits. Both must leave the form holding the item as
    // it was read before the print.
    struct Case {
        const char* way;
        int button;  // of "Select a Printing Procedure"
    };
    const Case cases[] = {{"Print Now", 1}, {"View Limits", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        bool once = false;
        // At the first wait, another station renames BOLT, so the form's copy is out of date from
        // then on.
        user.probe([&](ui::Window& window) {
            if (once || window.procedureName != "UpdateINMaster") return;
            once = true;
            meanwhile(folder, [] {
                AccessINMaster.Open();
                INM.ItemID = "BOLT";
                ASSERT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
                INM.Description = "Their bolt";
                EXPECT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
                AccessINMaster.Close();
            });
        });
        // The report's "not built yet" message is answered. The UPC change is then refused as a
        // conflict, and Cancel leaves the other station's description in place.
        user.in("UpdateINMaster")
            .click("?PRINT")
            .answerMessage("History Report for Item|BOLT", c.button)
            .answerMessage("not built yet", 1)
            .type("?INM:UPC", "123456")
            .click("?OK")
            .answerMessage("Record Changed By Another Station", 1)
            .click("?CANCEL");
        EXPECT_EQ(run(Request::Change), Response::Cancelled);
        user.expectDone();
        const INMasterRecord stored = test::itemOnFile("BOLT");
        EXPECT_EQ(stored.Description, "Their bolt");
        // The UPC was never written, so the stored value is still 0.
        EXPECT_EQ(stored.UPC.get().toString(), "0");
        // The probe is cleared because it captures this iteration's once by reference, and that
        // variable ends with the iteration.
        user.probe(nullptr);
    }
}

}  // namespace
}  // namespace krv
