// The item list edited in place: rows added and changed in the list, what a new row starts
// with, the id fixed once written, the accounts offered, and the refusals.
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "items/edit_in_master_in_place.h"
#include "platform/kits/autoentry/auto_entry_store.h"
#include "platform/kits/autoentry/easy_auto_entry.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/property.h"
#include "tests/items/item_form_fixture.h"
#include "tests/support/zeroed_page.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
using test::controlOf;

std::size_t itemsOnFile() {
    std::size_t count = 0;
    AccessINMaster.Open();
    if (AccessINMaster.SetKeyStart(INMasterRecord::KeyItemID).found())
        while (AccessINMaster.TryNext().found()) ++count;
    AccessINMaster.Close();
    return count;
}

class EditInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* account : {"4000", "1200", "1400"}) test::addAccount(account, "Account");
        test::setCosting("F", "1200");
        test::insertRow(AccessINMaster, [] {
            INM.ItemID = "BOLT";
            INM.Description = "Hex bolt";
            INM.Unit = "EA";
            INM.GLAccount = "1200";
            INM.Active = 1;
        });
        test::insertRow(AccessUserFile, [] {
            USR.UserID = "ADM";
            USR.ItemRights = 1;
        });
        test::insertRow(AccessUserFile, [] { USR.UserID = "LOOK"; });
        GLO.USERID = "ADM";
    }

    static void run(Request request = Request::None) {
        GLO.GLOBALREQUEST = toByte(request);
        ::EditINMasterInPlace();
    }

    test::TempDataFolder folder;
    test::ProbingUser user;
};

TEST_F(EditInPlace, ANewRowStartsAsANewItemAndAChangedRowKeepsItsId) {
    Lines seen;   // the id editor and the control with the focus, while a row is edited
    std::string offered, offeredFormat;
    user.probe([&](ui::Window& window) {
        if (offered.empty()) {
            offered = window.property(window.number("?EIP:5"), ui::prop::from);
            offeredFormat = window.property(window.number("?EIP:5"), ui::prop::format);
        }
        const ui::Control& id = controlOf(window, "?EIP:1");
        if (id.hide) return;
        const std::string state = std::string(id.readOnly ? "id fixed" : "id open") + ", focus " +
                                  window.control(window.focus()).useName;
        if (seen.empty() || seen.back() != state) seen.push_back(state);
    });
    user.in("EditINMasterInPlace").click("?INSERT:4")
        .type("?EIP:1", "nut").press(ui::key::tab).type("?EIP:2", "hex nut").press(ui::key::tab)
        .type("?EIP:3", "12345").press(ui::key::tab).type("?EIP:4", "fasteners").press(ui::key::tab)
        .choose("?EIP:5", 2).press(ui::key::tab).type("?EIP:6", "4000").press(ui::key::tab)
        .type("?EIP:7", "EA").press(ui::key::enter)
        .clickRow("?BROWSE:1", 1).click("?CHANGE:4").type("?EIP:2", "carriage bolt").press(ui::key::enter)
        .click("?CLOSE");
    run();
    user.expectDone();
    EXPECT_EQ(offered, "1200|1400|4000");
    EXPECT_EQ(offeredFormat, "40L(2)|M");
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "id open, focus ?EIP:1");
    EXPECT_EQ(seen.back(), "id fixed, focus ?EIP:2");

    const INMasterRecord added = test::itemOnFile("NUT");
    EXPECT_EQ(added.Description, "Hex Nut");
    EXPECT_EQ(added.UPC.get().toString(), "12345");
    EXPECT_EQ(added.Category, "Fasteners");
    EXPECT_EQ(added.GLAccount, "1400");
    EXPECT_EQ(added.IncomeAccount, "4000");
    EXPECT_EQ(added.Active.value, 1);
    EXPECT_EQ(added.AssemblyType, "N");
    EXPECT_EQ(added.DefaultPickMethod, "FIFO");
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Carriage Bolt");
}

TEST_F(EditInPlace, ABlankIdIsRefusedAndAUserWithoutItemRightsOnlyLooks) {
    user.in("EditINMasterInPlace").click("?INSERT:4").press(ui::key::tab).type("?EIP:2", "No id")
        .press(ui::key::enter).answerMessage("Item ID", 1)
        .in("EditINMasterInPlace").press(ui::key::esc).click("?CLOSE");
    run();
    user.expectDone();
    EXPECT_EQ(itemsOnFile(), 1u);

    GLO.USERID = "LOOK";
    test::ProbingUser looker;
    looker.in("EditINMasterInPlace").click("?INSERT:4").answerMessage("insufficient", 1)
        .in("EditINMasterInPlace").clickRow("?BROWSE:1", 1).click("?CHANGE:4").answerMessage("insufficient", 1)
        .in("EditINMasterInPlace").click("?DELETE:4").answerMessage("insufficient", 1)
        .in("EditINMasterInPlace").click("?CLOSE");
    run();
    looker.expectDone();
    EXPECT_EQ(looker.messages().size(), 3u);
    EXPECT_EQ(itemsOnFile(), 1u);
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
}

// A read the list needs that fails stops the action that needed it with one box naming the file
// and the driver's reason, and nothing after it: the user's row as the list opens (it does not
// open), the company's costing method for a new row (no row is begun; the next press edits the
// highlighted row as it would).
struct FailedRead {
    const char* name;
    const char* table;  // its first page zeroed
    std::function<void(test::ProbingUser&)> presses;
};

const FailedRead failedReads[] = {
    {"the user's row as the list opens", "UserFile",
     [](test::ProbingUser& user) { user.answerMessage("UserFile", 1); }},
    {"the costing method for a new row", "Systems",
     [](test::ProbingUser& user) {
         user.in("EditINMasterInPlace")
             .click("?INSERT:4")
             .answerMessage("Systems", 1)
             .in("EditINMasterInPlace")
             .clickRow("?BROWSE:1", 1)
             .click("?CHANGE:4")
             .type("?EIP:2", "Carriage bolt")
             .press(ui::key::enter)
             .click("?CLOSE");
     }},
};

TEST_F(EditInPlace, AFailedReadStopsItsActionWithOneBoxNamingTheFile) {
    for (const FailedRead& read : failedReads) {
        SCOPED_TRACE(read.name);
        test::TempDataFolder damaged;
        SetUp();
        ASSERT_NO_FATAL_FAILURE(test::zeroFirstPageOf(damaged, read.table));
        test::ProbingUser pressing;
        read.presses(pressing);
        run();
        pressing.expectDone();
        ASSERT_EQ(pressing.messages().size(), 1u);
        const ui::MessageRequest& box = pressing.messages().front().request;
        EXPECT_EQ(box.title, "Record Retrieval Error");
        EXPECT_NE(box.text.find(std::string("from the ") + read.table + " file"), std::string::npos) << box.text;
        EXPECT_NE(box.text.find("malformed"), std::string::npos) << "the driver's reason: " << box.text;
        AccessINMaster.Open();
        EXPECT_EQ(itemsOnFile(), 1u) << "no row begun";
        AccessINMaster.Close();
    }
}

// Another user changes the item while this one edits its row: the row is refused and the
// other user's change stays.
TEST_F(EditInPlace, ARowAnotherUserChangedMeanwhileIsNotWrittenOverIt) {
    bool changedMeanwhile = false;
    user.probe([&](ui::Window& window) {
        if (changedMeanwhile || controlOf(window, "?EIP:2").hide) return;
        changedMeanwhile = true;
        std::thread other([&] {
            folder.useOnThisThread();
            AccessINMaster.Open();
            INM.ItemID = "BOLT";
            EXPECT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
            INM.Unit = "BOX";
            EXPECT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
            AccessINMaster.Close();
        });
        other.join();
    });
    user.in("EditINMasterInPlace").clickRow("?BROWSE:1", 1).click("?CHANGE:4").type("?EIP:2", "Mine")
        .press(ui::key::enter).answerMessage("Changed By Another Station", 1)
        .in("EditINMasterInPlace").press(ui::key::esc).click("?CLOSE");
    run();
    user.expectDone();
    const INMasterRecord stored = test::itemOnFile("BOLT");
    EXPECT_EQ(stored.Unit, "BOX");
    EXPECT_EQ(stored.Description, "Hex bolt");
}

TEST_F(EditInPlace, ViewingOffersNoChanges) {
    bool buttonsShown = true;
    user.probe([&](ui::Window& window) {
        buttonsShown = !controlOf(window, "?INSERT:4").hide || !controlOf(window, "?CHANGE:4").hide ||
                       !controlOf(window, "?DELETE:4").hide;
    });
    user.in("EditINMasterInPlace").doubleClickRow("?BROWSE:1", 1, 2).click("?CLOSE");
    run(Request::View);
    user.expectDone();
    EXPECT_FALSE(buttonsShown);
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
}

// Every column can be resized, and their headers stand at one from the left but the
// inventory account's, which stands as its column does.
TEST_F(EditInPlace, TheListOpensWithItsOwnFormat) {
    std::string format;
    user.probe([&](ui::Window& window) {
        if (format.empty() && window.procedureName == "EditINMasterInPlace")
            format = window.list(window.number("?BROWSE:1")).formatText();
    });
    user.in("EditINMasterInPlace").click("?CLOSE");
    run();
    EXPECT_EQ(format,
              "64L(2)|M*~Item ID~L(1)@s15@91L(2)|M*~Description~L(1)@s60@50R(2)|M*~UPC~L(1)@n_30b@"
              "68L(2)|M*~Category~L(1)@s30@53L(2)|M*~Inventory Acct~@s12@53L(2)|M*~Income Acct~L(1)@s12@"
              "41L(2)|M*~Unit Name~L(1)@s8@57R(2)|M*~Reorder Point~L(1)@n-21.2@60R(2)|M*~Standard Cost~L(1)@n-20.4@");
}

// The UPC column shows up to 30 digits and its editor takes 20; what is typed into the id,
// description, category, accounts and unit is offered again, what is typed into the UPC,
// reorder point and standard cost is not.
TEST_F(EditInPlace, TheUpcShowsWideAndOnlyTheSixTextEditorsOfferWhatWasTyped) {
    EasyAutoEntryClass library;
    library.globalSetup(modulePath(folder.path()) + "\\EasyAutoEntry.tps", "", 1);
    library.setStatus(true, 0);
    std::string pictures;
    user.probe([&](ui::Window& window) {
        if (!pictures.empty() || window.procedureName != "EditINMasterInPlace") return;
        pictures = window.list(window.number("?BROWSE:1")).format().columns[2].picture + " " +
                   controlOf(window, "?EIP:3").picture;
    });
    // A new row typed cell by cell (the inventory account chosen from its list), Enter at the end.
    const std::pair<const char*, const char*> cells[] = {
        {"?EIP:1", "nut"},  {"?EIP:2", "hex nut"}, {"?EIP:3", "12345"}, {"?EIP:4", "fasteners"}, {"?EIP:5", ""},
        {"?EIP:6", "4000"}, {"?EIP:7", "EA"},      {"?EIP:8", "5"},     {"?EIP:9", "1.25"}};
    user.in("EditINMasterInPlace").click("?INSERT:4");
    for (const auto& [editor, text] : cells) {
        if (*text)
            user.type(editor, text);
        else
            user.choose(editor, 2);
        user.press(std::string_view(editor) == "?EIP:9" ? ui::key::enter : ui::key::tab);
    }
    user.click("?CLOSE");
    run();
    user.expectDone();
    EXPECT_EQ(pictures, "@n_30b @n_20");
    Lines offered;
    // Each editor, and the first character of what was typed into it.
    const std::pair<const char*, const char*> typed[] = {{"ItemID", "n"},       {"Description", "h"},   {"UPC", "1"},
                                                         {"Category", "f"},     {"IncomeAccount", "4"}, {"Unit", "e"},
                                                         {"ReOrderLevel", "5"}, {"StandardCost", "1"}};
    for (const auto& [editor, first] : typed) {
        const auto kept =
            autoEntryStore().completions({"EditINMasterInPlace", std::string("EIP:INM:") + editor, ""}, first);
        offered.push_back(std::string(editor) + (kept.empty() ? " -" : " " + kept.front()));
    }
    EXPECT_EQ(offered, (Lines{"ItemID NUT", "Description Hex Nut", "UPC -", "Category Fasteners", "IncomeAccount 4000",
                              "Unit EA", "ReOrderLevel -", "StandardCost -"}));
}

}  // namespace
}  // namespace krv

namespace krv {
namespace {

// The window's numbered procedure 1 is the item form, for the item in the INMaster buffer.
TEST_F(EditInPlace, ItsNumberedProcedureOneOpensTheItemFormOnTheItemInTheBuffer) {
    std::string caption;
    user.probe([&](ui::Window& window) {
        if (window.procedureName == "UpdateINMaster") caption = window.caption;
    });
    user.in("UpdateINMaster").click("?CANCEL");
    AccessINMaster.Open();
    INM.ItemID = "BOLT";
    ASSERT_TRUE(AccessINMaster.TryFetch(INM.KeyItemID).found());
    const Response answer = makeEditINMasterInPlace()->Run(1, Request::Change);
    AccessINMaster.Close();
    user.expectDone();
    EXPECT_EQ(answer, Response::Cancelled);
    EXPECT_EQ(caption, "Changing an Item  (Hex bolt)");
}

}  // namespace
}  // namespace krv

namespace krv {
namespace {

// A row deleted in the list is an item deleted: refused while the item is in stock, the
// stock kept; an item without stock goes.
TEST_F(EditInPlace, ARowOfAnItemInStockIsNotDeletedAndOneWithoutIs) {
    test::insertRow(AccessINMaster, [] {
        INM.ItemID = "NUT";
        INM.Description = "Hex nut";
    });
    test::addStock("BOLT", "MAIN", "A1", "3");
    user.in("EditINMasterInPlace").clickRow("?BROWSE:1", 1).click("?DELETE:4").answerMessage("", 1)
        .answerMessage("BOLT cannot be deleted while it is in stock: 3 on hand at MAIN, area A1.", 1)
        .clickRow("?BROWSE:1", 2).click("?DELETE:4").answerMessage("", 1).click("?CLOSE");
    run();
    user.expectDone();
    EXPECT_EQ(test::itemOnFile("BOLT").Description, "Hex bolt");
    EXPECT_EQ(test::itemOnFile("NUT").ItemID, "");
    EXPECT_EQ(itemsOnFile(), 1u);
}

}  // namespace
}  // namespace krv
