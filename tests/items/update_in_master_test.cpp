// The item form as a window: what each request shows, tab rights, the Insert key and help,
// the exempt state, the looked-up entries and the rows that hang on the item.
#include <gtest/gtest.h>

#include "platform/runtime/ui/keys.h"
#include "suite/krvmisc.h"
#include "tests/items/item_form_fixture.h"
#include "tests/items/unreadable_row.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
using test::controlOf;

// run, user and folder come from test::ItemForm.
class UpdateINMaster : public test::ItemForm {};

TEST_F(UpdateINMaster, EachRequestHasItsCaptionAndTheDescriptionsShowOnlyWhenChanging) {
    struct Case {
        Request request;
        const char* caption;
        const char* id;       // how the item id entry stands
        Lines descriptions;   // account, income account, location, area
    };
    const Case cases[] = {
        {Request::Insert, "Adding an Item  (New)", "open", {"", "", "", ""}},
        {Request::Change,
         "Changing an Item  (Hex bolt)",
         "disabled",
         {"Inventory", "Sales", "Main warehouse", "Bay two"}},
        {Request::View, "Viewing an Item", "read-only", {"", "", "", ""}},
    };
    for (const Case& c : cases) {
        test::ProbingUser probing;
        std::string caption;
        std::string id;
        Lines shown;
        probing.probe([&](ui::Window& window) {
            // Only the first wait of the form window is recorded. After it, caption is no longer
            // empty and later waits return at once.
            if (window.procedureName != "UpdateINMaster" || !caption.empty()) return;
            caption = window.caption;
            const ui::Control& entry = controlOf(window, "?INM:ItemID");
            // Disabled is tested before read-only, so an entry that is both counts as disabled.
            id = !window.isEnabled(entry.number) ? "disabled" : entry.readOnly ? "read-only" : "open";
            for (const char* d : {"?ACCOUNTDESCRIPTION", "?INCOMEACCOUNTDESCRIPTION", "?DEFAULTLOCDESCRIPTION",
                                  "?DEFAULTBINDESCRIPTION"})
                shown.push_back(clip(controlOf(window, d).text));
        });
        probing.in("UpdateINMaster").click("?CANCEL");
        // Cancel ends each request's run, so every case expects Cancelled.
        EXPECT_EQ(run(c.request), Response::Cancelled);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(id, c.id) << c.caption;
        EXPECT_EQ(shown, c.descriptions) << c.caption;
    }
}

TEST_F(UpdateINMaster, DeletingTakesTheItemsPricesAndVendorLinesAlongWithoutAWindow) {
    EXPECT_EQ(run(Request::Delete), Response::Completed);
    // The test reads a blank ItemID from itemOnFile as "no row on file".
    EXPECT_EQ(test::itemOnFile("BOLT").ItemID, "");
    EXPECT_TRUE(test::pricesOf("BOLT").empty());
    AccessINVendor.Open();
    INV.ItemID = "BOLT";
    INV.VendorID = 7;
    // Vendor 7's line for BOLT is gone as well.
    EXPECT_FALSE(AccessINVendor.TryFetch(INV.KeyItemVendor).found());
    AccessINVendor.Close();
    // The empty transcript shows that Delete opened no window.
    EXPECT_TRUE(user.transcript().empty());
}

TEST_F(UpdateINMaster, ViewingAnswersCancelledAndItsListsOfferNoUpdates) {
    Lines shownButtons;
    // A button is collected if it is shown at any wait, so the expected empty list means it is
    // hidden throughout the view.
    user.probe([&](ui::Window& window) {
        for (const char* b : {"?INSERT:3", "?CHANGE:3", "?DELETE:3", "?INSERT:2", "?DELETE:2", "?INSERT", "?CHANGE"})
            if (!test::controlOf(window, b).hide) shownButtons.push_back(b);
    });
    user.in("Viewing an Item").chooseTab("?TAB:2").clickRow("?BROWSE:2", 1).press(ui::key::insert)
        .chooseTab("?TAB:3").press(ui::key::insert).chooseTab("?TAB:4").press(ui::key::insert)
        .chooseTab("?TAB:1").type("?INM:Description", "Looked at").click("?OK");
    EXPECT_EQ(run(Request::View), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(shownButtons, Lines{});
    // Prices and description are still the fixture's.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00"}));
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
}

TEST_F(UpdateINMaster, ATabTheUserMayNotSeeIsHiddenAndInsertAndHelpFollowTheSelectedTab) {
    // The fourth character is the only 0, and the fourth tab is the one expected to be hidden.
    USR.ItemTabRights = "11101111";
    bool vendorTabHidden = false;
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINMaster") vendorTabHidden = controlOf(window, "?TAB:4").hide;
    });
    user.in("UpdateINMaster").chooseTab("?TAB:3").press(ui::key::insert)
        .in("UpdateINCnvrt").type("?INC:PurchaseUnit", "CASE").type("?INC:ConversionFactor", "24").click("?OK")
        .in("UpdateINMaster").chooseTab("?TAB:5").press(ui::key::insert)   // no list to add to here
        .click("?HELP").chooseTab("?TAB:2").click("?HELP").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    EXPECT_TRUE(vendorTabHidden);
    const std::string transcript = user.transcriptText();
    EXPECT_NE(transcript.find("help html/IN_Maintain_Item_Price_File.htm#in_inventory_tab"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("help html/IN_Maintain_Item_Price_File.htm#in_sales_pricing_tab"), std::string::npos);
    AccessINCnvrt.Open();
    INC.ItemID = "BOLT";
    INC.PurchaseUnit = "CASE";
    EXPECT_TRUE(AccessINCnvrt.TryFetch(INC.KeyItemUnit).found());
    // The conversion added through Insert on TAB:3 is saved with factor 24.
    EXPECT_EQ(INC.ConversionFactor.get(), 24.0);
    AccessINCnvrt.Close();
}

TEST_F(UpdateINMaster, LeavingExemptClearsLaborAndTheQuantityGroupsFollowTheState) {
    test::insertRow(AccessINMaster, [] {
        INM.ItemID = "HOURS";
        INM.Description = "Install labour";
        INM.Unit = "HR";
        // HOURS starts out exempt with Labor set.
        INM.Exempt = 1;
        INM.Labor = 1;
    });
    std::vector<std::string> states;   // "labour shown/checked, weight enabled" at each wait
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const ui::Control& labor = controlOf(window, "?INM:Labor");
        // Each wait adds one entry: the labour box's state, then whether the weight entry is
        // enabled ("tracked") or not ("exempt").
        states.push_back(std::string(labor.hide ? "hidden" : labor.checked ? "checked" : "unchecked") +
                         (window.isEnabled(window.number("?INM:Weight")) ? " tracked" : " exempt"));
    });
    user.in("UpdateINMaster").click("?INM:Exempt").click("?INM:Exempt").click("?CANCEL");
    test::loadItem("HOURS");
    GLO.GLOBALREQUEST = toByte(Request::Change);
    ::UpdateINMaster();
    // Unticking Exempt hides the labour box and enables the quantity entries. Ticking it again
    // shows the box unchecked, so leaving exempt cleared Labor.
    EXPECT_EQ(states, (Lines{"checked exempt", "hidden tracked", "unchecked exempt"}));
}

TEST_F(UpdateINMaster, TheLastUserFieldTakesItsLetterCaseUnderItsFieldsName) {
    // Ctrl-click on the field opens a popup. Its third choice sets the field's letter case.
    user.in("UpdateINMaster").chooseTab("?TAB:6").click("?INM:UD15:2", ui::key::ctrl).answerPopup(3)
        .in("UpdateINMaster").type("?INM:UD15:2", "zinc plated").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // The typed text is stored upper-cased after that choice.
    EXPECT_EQ(test::itemOnFile("BOLT").UD15, "ZINC PLATED");
    // The case is stored under the field's name, which the test then reads back with GETCASE.
    EXPECT_EQ(GETCASE("000INM:UD15"), "UPR");
}

TEST_F(UpdateINMaster, ANewCategoryIsAddedToItsDropListInTheCategorysLetterCase) {
    test::insertRow(AccessDropList, [] {
        DPL.FieldName = "INM Category";
        DPL.StringVal = "Tools";
    });
    std::vector<Lines> categories;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        const ui::ListBox& list = window.list(window.number("?INM:Category"));
        Lines shown;
        for (std::size_t row = 1; row <= list.rowCount(); ++row) shown.push_back(list.field(row, 0));
        // A snapshot is added only when the list's rows differ from the last one, so repeated
        // waits don't add copies.
        if (categories.empty() || categories.back() != shown) categories.push_back(shown);
    });
    user.in("UpdateINMaster")
        .click("?INM:Category", ui::key::ctrl)
        .answerPopup(2)
        .in("UpdateINMaster")
        .type("?INM:Category", "copper fittings")
        .press(ui::key::tab)
        .in("UPDATEDROPLIST")
        .click("?OK")
        .in("UpdateINMaster")
        .click("?OK")
        .click("?OK");  // the first OK goes to the account after a category
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // The new category is shown capitalised and sorted before Tools.
    EXPECT_EQ(categories, (std::vector<Lines>{{"Tools"}, {"Copper Fittings", "Tools"}}));
    EXPECT_EQ(test::itemOnFile("BOLT").Category, "Copper Fittings");
    EXPECT_EQ(GETCASE("000INM:Category"), "CAP");
}

TEST_F(UpdateINMaster, ATypedValueNotOnFileOpensThePickerAndCancelKeepsIt) {
    user.in("UpdateINMaster")
        .type("?INM:Location", "NOWHERE").press(ui::key::tab)
        .in("BrowseINLoc").clickRow("?BROWSE:1", 2).click("?SELECT:2")   // MAIN, YARD: YARD
        .in("UpdateINMaster").type("?INM:Bin", "B2").press(ui::key::tab)   // B2 is MAIN's, not YARD's
        .in("BrowseINBin").click("?CLOSE")
        .in("UpdateINMaster").type("?INM:GLAccount", "9999").press(ui::key::tab)
        .in("BROWSEGLMASTER").clickRow("?List", 2).click("?Select")
        .in("UpdateINMaster").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    const INMasterRecord saved = test::itemOnFile("BOLT");
    EXPECT_EQ(saved.Location, "YARD");
    EXPECT_EQ(saved.Bin, "B2");
    // The unknown account 9999 is replaced by the account chosen in the picker, 4000.
    EXPECT_EQ(saved.GLAccount, "4000");
}

TEST_F(UpdateINMaster, OKLooksNothingUpAgain) {
    test::insertRow(AccessINMaster, [] {
        // OLD points at a location, area and account that aren't on file.
        test::fillItem({.id = "OLD", .description = "From before the accounts", .unit = "EA", .glAccount = "0100",
                        .location = "GONE", .area = "X9"});
    });
    user.in("UpdateINMaster").type("?INM:Description", "Still from before").click("?OK");
    test::loadItem("OLD");
    GLO.GLOBALREQUEST = toByte(Request::Change);
    ::UpdateINMaster();
    EXPECT_EQ(responseOf(GLO.GLOBALRESPONSE), Response::Completed);
    // Only the description changes, and OK saves it without checking the stale entries again.
    EXPECT_EQ(test::itemOnFile("OLD").Description, "Still from before");
    // No location picker was opened at any point.
    EXPECT_EQ(user.transcriptText().find("BrowseINLoc"), std::string::npos);
}

TEST_F(UpdateINMaster, RowsNeedTheItemsIdAndGoWithACancelledNewItem) {
    user.in("UpdateINMaster")
        .chooseTab("?TAB:2").click("?INSERT:3").answerMessage("Please enter the Item ID", 1)
        .chooseTab("?TAB:3").click("?INSERT:2").answerMessage("Please enter the Item ID", 1)
        .chooseTab("?TAB:1").type("?INM:ItemID", "NUT").type("?INM:Description", "Hex nut")
        .chooseTab("?TAB:2").click("?INSERT:3").type("?EIP:1", "2").press(ui::key::tab).type("?EIP:2", "0.25")
        .press(ui::key::enter)
        .chooseTab("?TAB:3").click("?INSERT:2")
        .in("UpdateINCnvrt").type("?INC:PurchaseUnit", "BAG").type("?INC:ConversionFactor", "100").click("?OK")
        .in("UpdateINMaster").click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 2u);
    EXPECT_EQ(user.messages()[0].request.title, "Item ID Required");
    EXPECT_TRUE(test::pricesOf("NUT").empty());
    // The refused insert left no price under a blank id.
    EXPECT_TRUE(test::pricesOf("").empty());
    AccessINCnvrt.Open();
    INC.ItemID = "NUT";
    INC.PurchaseUnit = "BAG";
    // The BAG conversion written while adding the item is removed by Cancel.
    EXPECT_FALSE(AccessINCnvrt.TryFetch(INC.KeyItemUnit).found());
    AccessINCnvrt.Close();
    // The new NUT item itself isn't on file.
    EXPECT_EQ(test::itemOnFile("NUT").ItemID, "");
}

TEST_F(UpdateINMaster, ListsShowConversionsVendorsAndStockWithTheDefaultAreaMarked) {
    test::insertRow(AccessINCnvrt, [] {
        INC.ItemID = "BOLT";
        INC.PurchaseUnit = "BOX";
        INC.ConversionFactor = 2.5;
    });
    test::addStock("BOLT", "MAIN", "A1", "5");
    test::addStock("BOLT", "MAIN", "B2", "12", "2");
    user.in("UpdateINMaster").chooseTab("?TAB:3").click("?SENDTO:2").chooseTab("?TAB:4").click("?SENDTO:3")
        .chooseTab("?TAB:5").click("?SENDTO:4").click("?CANCEL");
    std::vector<Lines> sent;
    std::vector<std::string> titles;
    user.probe([&](ui::Window&) {
        // A list is recorded each time the header of the last sent list changes, so each of the
        // three SendTo clicks adds one entry.
        if (!suite::lastSentList().file.empty() &&
            (titles.empty() || titles.back() != suite::lastSentList().group.HEADER.clipped())) {
            titles.push_back(suite::lastSentList().group.HEADER.clipped());
            sent.push_back(test::sentLines());
        }
    });
    run(Request::Change);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(titles[0], "Unit Conversions for Item (BOLT) Hex bolt");
    // The conversion reads as the factor, then the item's unit EA "per" the purchase unit.
    EXPECT_EQ(sent[0], (Lines{"Purchase Unit\tConversion", "BOX\t2.5 EA per BOX"}));
    EXPECT_EQ(sent[1][1], "7\tAcme Supply\t1\t4.5000\tBOX\tAC-1\t0.0000");
    // The star marks the area shown as the default.
    EXPECT_EQ(sent[2], (Lines{"\tLocation\tArea\tQuantity", "\tMAIN\tA1\t5.0000", "*\tMAIN\tB2\t10.0000"}));
}

// Each of the form's lists opens with its own format: its columns' widths, sides and indents,
// their headers' alignment, and a header only where the column has one.
TEST_F(UpdateINMaster, EachListOpensWithItsOwnFormat) {
    const std::vector<std::pair<std::string, std::string>> lists = {
        {"?BROWSE:2", "25R(3)|*~Level~L(2)@n3@68R(2)|*~Price~L(2)@n-17.4@"},
        {"?LIST:3", "55L(2)|*~Purchase Unit~@s8@160L(2)|*~Conversion~@s40@"},
        {"?LIST",
         "24R(1)|*~ID~L(1)@n_6@188L(1)|M*~Vendor Name~@s50@27R(2)|*~Priority~L(1)@n3@57R(2)|*~Price~L(1)@n15.4@"
         "37L(2)|*~Unit~L(1)@s8@93L(2)|*~Vendor Catalog Number~L(1)@s20@60R(2)|*~Minimum Order~L(2)@n-15.4@"},
        {"?LIST:2", "10L(2)|*@s1@45L(2)|*~Location~@s10@40L(2)|*~Area~@s10@60R(2)|*~Quantity~L(2)@n-15.4@"},
        {"?LIST:4", "[49L(2)*@s15@240L(2)*@s60@](191)|~Component~L(2)61R(2)|*~Quantity~L(2)@n14.4b@32L(2)|*~Unit~@s8@"},
        {"?INM:Category", "120L(2)|M@s30@"},
    };
    Lines formats;
    user.probe([&](ui::Window& window) {
        // The formats are read once, at the first wait of the form window.
        if (window.procedureName != "UpdateINMaster" || !formats.empty()) return;
        for (const auto& [list, format] : lists) formats.push_back(window.list(window.number(list)).formatText());
    });
    user.in("UpdateINMaster").click("?CANCEL");
    run(Request::Change);
    // at() fails the test with an exception if fewer formats were read than expected, instead of
    // reading past the end.
    for (std::size_t i = 0; i < lists.size(); ++i) EXPECT_EQ(formats.at(i), lists[i].second) << lists[i].first;
}

// The form's groups are frames with their captions around the controls they hold; the
// descriptions of the default location and area show as wide as the form gives them.
TEST_F(UpdateINMaster, EachGroupHoldsItsControlsUnderItsCaption) {
    struct Case {
        const char* group;
        const char* caption;
        const char* holds;
    };
    const Case cases[] = {
        {"?GENERALGROUP", "", "?INM:CostCode"},
        {"?QUANTITYGROUP", "", "?INM:ReOrderLevel"},
        {"?QUANTITYGROUP2", "", "?SERIALBUTTON"},
        {"?GROUP1", "Default pricing when no specific vendor price is found", "?INM:DefaultPurchasePrice"},
        {"?USERGROUP", "User Defined", "?INM:UD15:2"},
        {"?NOTESGROUP", "Notes", "?LIST:5"},
    };
    Lines seen;
    std::string pictures;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster" || !seen.empty()) return;
        for (const Case& c : cases) {
            const ui::Control& group = controlOf(window, c.group);
            bool holds = false;
            // The parent chain is walked up to 0, so a control held inside nested frames still
            // counts as held by the group.
            for (int p = controlOf(window, c.holds).parent; p != 0 && !holds; p = window.control(p).parent)
                holds = p == group.number;
            // A line that doesn't match the expected one shows whether the control is not a group,
            // has the wrong caption, or doesn't hold the control.
            seen.push_back(std::string(c.group) + (group.type == ui::ControlType::Group ? " group " : " not a group ") +
                           "\"" + group.text + "\"" + (holds ? "" : " without " + std::string(c.holds)));
        }
        pictures = controlOf(window, "?DEFAULTLOCDESCRIPTION").picture + " " +
                   controlOf(window, "?DEFAULTBINDESCRIPTION").picture;
    });
    user.in("UpdateINMaster").click("?CANCEL");
    run(Request::Change);
    Lines expected;
    // Every case must be a group with its caption that holds its control.
    for (const Case& c : cases) expected.push_back(std::string(c.group) + " group \"" + c.caption + "\"");
    EXPECT_EQ(seen, expected);
    // The two descriptions' pictures, joined by a space.
    EXPECT_EQ(pictures, "@s30 @s40");
}

// The taxable box and the income account's description stand on the General tab itself, not in
// its group, and the box is reached after the groups' controls.
TEST_F(UpdateINMaster, TheTaxableBoxAndTheIncomeDescriptionStandOnTheTabAfterTheGroups) {
    Lines placed;
    bool taxableLast = false;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster" || !placed.empty()) return;
        for (const char* name : {"?INM:Taxable", "?INCOMEACCOUNTDESCRIPTION", "?ACCOUNTDESCRIPTION"})
            placed.push_back(std::string(name) + " on " + window.control(controlOf(window, name).parent).useName);
        // Control numbers follow tab order here, so a higher number means the box is reached after
        // the serial button.
        taxableLast = controlOf(window, "?INM:Taxable").number > controlOf(window, "?SERIALBUTTON").number;
    });
    user.in("UpdateINMaster").click("?CANCEL");
    run(Request::Change);
    EXPECT_EQ(placed, (Lines{"?INM:Taxable on ?TAB:1", "?INCOMEACCOUNTDESCRIPTION on ?TAB:1",
                             "?ACCOUNTDESCRIPTION on ?GENERALGROUP"}));
    EXPECT_TRUE(taxableLast);
}

TEST_F(UpdateINMaster, APriceLevelOutOfRangeIsRefusedAndTheRowStaysInEditing) {
    user.in("UpdateINMaster").chooseTab("?TAB:2")
        .click("?INSERT:3").type("?EIP:1", "300").press(ui::key::tab).answerMessage("from 1 to 255", 1)
        .type("?EIP:1", "0").press(ui::key::enter).answerMessage("from 1 to 255", 1)
        .type("?EIP:1", "4").press(ui::key::tab).type("?EIP:2", "12.5").press(ui::key::enter)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // Only the level-4 row is added, at 12.50.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00", "4 12.50"}));
}

TEST_F(UpdateINMaster, ALevelTheItemHasAPriceAtIsRefusedAndTheRowStaysInEditing) {
    user.in("UpdateINMaster")
        .chooseTab("?TAB:2")
        .click("?INSERT:3")
        .type("?EIP:1", "1")
        .press(ui::key::tab)
        .type("?EIP:2", "-5")
        .press(ui::key::enter)
        .answerMessage("The item has a price at level 1 already.", 1)
        .type("?EIP:1", "2")
        .press(ui::key::enter)
        .clickRow("?BROWSE:2", 3)
        .click("?CHANGE:3")
        .type("?EIP:1", "1")
        .press(ui::key::enter)  // level 3 to 1
        .answerMessage("at level 1 already", 1)
        .press(ui::key::esc)
        .click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    // The new level-2 row is listed after the fixture's rows.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00", "2 -5.00"}));
}

// A price whose level cannot be checked against the item's other prices, because they cannot
// be read, is not written: the record retrieval warning (here the class library's plain one)
// names the file and the driver's reason, and the row stays in editing until it is given up.
TEST_F(UpdateINMaster, APriceWhosePricesCannotBeReadIsNotWritten) {
    user.in("UpdateINMaster")
        .chooseTab("?TAB:2")
        .click("?INSERT:3")
        .type("?EIP:1", "2")
        .press(ui::key::tab)
        .type("?EIP:2", "5");
    // The helper takes the Unit column out of INPrice and puts it back while the row is saved, so
    // the item's other prices can't be read.
    test::saveRowWhileUnreadable(
        user, folder, {"INPrice", "ALTER TABLE INPrice DROP COLUMN Unit", "ALTER TABLE INPrice ADD COLUMN Unit TEXT"})
        .click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    test::expectOneWarningWithItsReason(user);
    // The item keeps its two original prices.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00"}));
}

TEST_F(UpdateINMaster, AnIdAlreadyOnFileIsRefusedAndCancelTakesTheNewRowsAlong) {
    // Activity logging is switched on so that the empty log below means nothing was logged. It is
    // switched off again after the run.
    GLO.LOGUSERACTIVITY = 2;
    user.in("UpdateINMaster").type("?INM:ItemID", "BOLT").type("?INM:Description", "Second bolt")
        .type("?INM:Unit", "EA")
        .chooseTab("?TAB:2").click("?INSERT:3").type("?EIP:1", "2").press(ui::key::tab).type("?EIP:2", "1")
        .press(ui::key::enter)
        .click("?OK").answerMessage("Duplicate", 1).click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    GLO.LOGUSERACTIVITY = 0;
    user.expectDone();
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
    // BOLT's own prices and description stay as they were.
    EXPECT_EQ(test::pricesOf("BOLT"), (Lines{"1 10.00", "3 8.00"}));
    EXPECT_TRUE(test::itemNotes("BOLT").empty());
    // The refused and cancelled insert left no activity entry.
    EXPECT_TRUE(test::loggedActivity().empty());
}

// The history key puts back the category, the type of assembly and the distribution box of
// the item saved last.
TEST_F(UpdateINMaster, TheHistoryKeyPutsBackTheCategoryTheAssemblyTypeAndTheDistributionBox) {
    test::insertRow(AccessDropList, [] {
        DPL.FieldName = "INM Category";
        DPL.StringVal = "Tools";
    });
    // Pressed as a raw key code below.
    constexpr int historyKey = 734;
    user.in("UpdateINMaster")
        .choose("?INM:Category", 1)
        .chooseTab("?TAB:8")
        .click("?INM:AssemblyType:Radio2")
        .click("?INM:UD15")
        .click("?OK")
        .click("?OK");  // the first OK goes to the account after a category
    ASSERT_EQ(run(Request::Change), Response::Completed);
    const INMasterRecord saved = test::itemOnFile("BOLT");
    ASSERT_EQ(saved.Category.clipped(), "Tools");
    // The second radio of the assembly type is stored as B.
    ASSERT_EQ(saved.AssemblyType.clipped(), "B");

    user.in("UpdateINMaster")
        .type("?INM:ItemID", "NUT")
        .type("?INM:Description", "Hex nut")
        .type("?INM:Unit", "EA")
        .focusOn("?INM:Category")
        .press(historyKey)
        .chooseTab("?TAB:8")
        .focusOn("?INM:AssemblyType:Radio1")
        .press(historyKey)
        .focusOn("?INM:UD15")
        .press(historyKey)
        .click("?OK");
    ASSERT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    const INMasterRecord recalled = test::itemOnFile("NUT");
    EXPECT_EQ(recalled.Category.clipped(), "Tools");
    EXPECT_EQ(recalled.AssemblyType.clipped(), "B");
    // The distribution box is compared with what the first save stored.
    EXPECT_EQ(recalled.UD15.clipped(), saved.UD15.clipped());
    // This shows the ticked box stored a value, so the comparison above is not of two blanks.
    EXPECT_NE(saved.UD15.clipped(), "") << "the box was ticked";
}

}  // namespace
}  // namespace krv
