/*
 * Drives the item browse procedures (the catalogue list, the alias picker and the vendor list)
 * through scripted users that also record each list's rows, format, caption and shown image. The
 * checks then read back the data, the settings files and the user activity log. SetUp points the
 * settings path at a temporary folder, switches the item form's entry wizard off, and seeds one GL
 * account, four items (OLDNUT inactive), their prices and a user with item rights. The scenarios
 * cover row display, column formats, kept switches, picking, refusal of changes, delete rules
 * including races with other sessions, insert, search and duplicate, photos, and vendor filtering.
 * Two plain tests check the photo fitting and vendor-filter parsing on their own.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "items/browse_in_master.h"
#include "items/item_browse.h"
#include "items/item_picture.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "suite/krvmisc.h"
#include "tests/items/bundle_fixtures.h"
#include "tests/items/list_watching_user.h"
#include "tests/items/watching_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// The refusal text that every blocked change must show for both item lists.
constexpr const char* priceFileDenied =
    "Your user access level is insufficient to make changes to the Item Price File.";

// Inserts one item row. The list shows on-hand less the deduction, so ANCHOR with 10 and 2 shows
// 8.0000.
void addItemRow(const char* id, const char* description, bool active, const char* onHand = "0",
                const char* deduction = "0") {
    test::insertRow(AccessINMaster, [&] {
        INM.ItemID = id;
        INM.Description = description;
        INM.Category = "Fasteners";
        INM.Unit = "EA";
        INM.GLAccount = "1200";
        INM.OnHand = Decimal::fromText(onHand);
        INM.OnHandDeduction = Decimal::fromText(deduction);
        INM.Active = active ? 1 : 0;
    });
}

// Inserts a user record and makes it the current user, so a later call switches who is running the
// lists.
void addItemUser(const char* id, bool itemRights) {
    test::insertRow(AccessUserFile, [&] {
        USR.UserID = id;
        USR.ItemRights = itemRights ? 1 : 0;
    });
    GLO.USERID = id;
}

// Opens and closes the file on each call, so it can be used after a procedure has closed its own
// files.
bool itemExists(const char* id) {
    AccessINMaster.Open();
    INM.ItemID = id;
    const bool found = AccessINMaster.TryFetch(INM.KeyItemID).found();
    AccessINMaster.Close();
    return found;
}

// Collects each log row as "area: text" in key order. The result is empty when the log has no
// rows.
Lines logTexts() {
    Lines texts;
    AccessUserLog.Open();
    if (AccessUserLog.SetKey(USL.KeyRecordID).found())
        while (AccessUserLog.TryNext().found()) texts.push_back(USL.Area.clipped() + ": " + USL.Text.clipped());
    AccessUserLog.Close();
    return texts;
}

class ItemBrowse : public ::testing::Test {
protected:
    void SetUp() override {
        GLO.INIPATH = folder.path();
        // The item form these lists open is used without its entry wizard.
        ASSERT_TRUE(IniFile(folder.path() + "\\KVSetup.ini").write("Brentmoor Korvale", "ItemEntryWizard", "0"));
        test::insertRow(AccessGLMaster, [] {
            GLM.Account = "1200";
            GLM.Description = "Inventory";
        });
        addItemRow("ANCHOR", "Wedge anchor", true, "10", "2");
        addItemRow("BOLT", "Hex bolt", true, "120");
        addItemRow("OLDNUT", "Discontinued nut", false, "3");
        addItemRow("WASHER", "Flat washer", true);
        // ANCHOR's level-1 price of 1.255 shows as 1.26. BOLT has only a level-2 price, so its
        // selling price shows as 0.00.
        test::addPrice("ANCHOR", 1, "1.255");
        test::addPrice("ANCHOR", 2, "1.10");
        test::addPrice("BOLT", 2, "0.80");   // no level 1: no selling price
        addItemUser("ABC", true);
    }

    // Takes the procedure as a pointer because the lists share this fixture. The request and
    // response pass through the globals, as in the procedures' callers.
    Response run(void (*procedure)(), Request request) {
        GLO.GLOBALREQUEST = toByte(request);
        procedure();
        return responseOf(GLO.GLOBALRESPONSE);
    }

    // Reads a kept list switch from the settings file under GLO.INIPATH, giving "(missing)" when
    // the key is absent.
    std::string setting(const char* key) {
        return IniFile(GLO.INIPATH.clipped() + "\\Korvale.ini").read("Brentmoor Korvale", key, "(missing)");
    }

    test::TempDataFolder folder;
    test::ListWatchingUser user{"?BROWSE:1"};
};

// The first run switches inactive items on, so OLDNUT appears and the switch is kept as INItems 1.
TEST_F(ItemBrowse, RowsShowStockLessDeductionsAndTheLevelOnePriceAndInactiveItemsInGreenWhenShown) {
    user.in("BrowseINMaster").click("?INCLUDEINACTIVE").click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(user.texts(), (Lines{"ANCHOR|Wedge anchor|Fasteners||8.0000||EA|1.26",
                                   "BOLT|Hex bolt|Fasteners||120.0000||EA|0.00",
                                   "OLDNUT|Discontinued nut|Fasteners||3.0000||EA|0.00",
                                   "WASHER|Flat washer|Fasteners||0.0000||EA|0.00"}))
        << user.transcriptText();
    // Only the inactive row carries its own foreground colours. The -1 on an active row means no
    // colour is set.
    EXPECT_EQ(user.rows()[2].foreground, 0x8000);
    EXPECT_EQ(user.rows()[2].selectedForeground, 0xFF00);
    EXPECT_EQ(user.rows()[1].foreground, -1);
    EXPECT_EQ(user.rows()[0].tips, (Lines{"ANCHOR", "Wedge anchor", "Fasteners", "", "", "Wedge anchor", "Wedge anchor", ""}));
    EXPECT_EQ(setting("INItems"), "1");
    EXPECT_EQ(setting("INImages"), "0");

    // The next window opens as the last one closed; clearing the switch hides the inactive item.
    user.in("BrowseINMaster").click("?SENDTO").click("?INCLUDEINACTIVE").click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(test::sentLines().size(), 5u) << "header and four items";
    EXPECT_EQ(user.texts().size(), 3u);
    EXPECT_EQ(setting("INItems"), "0");
}

// The alias picker has its own list: its own widths, and quantity and price blank when zero.
TEST_F(ItemBrowse, TheAliasPickerShowsItsOwnListWithZeroesBlank) {
    user.in("BrowseINMasterAlias").click("?CLOSE");
    run(BrowseINMasterAlias, Request::Select);
    EXPECT_EQ(user.texts(), (Lines{"ANCHOR|Wedge anchor|Fasteners||8.0000||EA|1.26",
                                   "BOLT|Hex bolt|Fasteners||120.0000||EA|", "WASHER|Flat washer|Fasteners||||EA|"}))
        << user.transcriptText();
    // Each column's part of the format: its width and side, then its picture between two "@".
    const std::string format = user.format();
    Lines shown;
    // Each pass takes the width and side up to "(" and the picture between the next two "@". For
    // example "50L(2)|M*Y~Item ID~@s15@" yields "50L @s15@", and at moves on past the closing "@".
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t picture = format.find('@', at), end = format.find('@', picture + 1);
        ASSERT_NE(end, std::string::npos) << format;
        shown.push_back(format.substr(at, format.find('(', at) - at) + " " + format.substr(picture, end + 1 - picture));
        at = end + 1;
    }
    EXPECT_EQ(shown, (Lines{"50L @s15@", "108L @s60@", "49L @s30@", "50R @n_30b@", "45R @n-15.4b@", "45R @n-14.4b@",
                            "42L @s8@", "52R @n-13.2b@"}));
}

// Each list opens with its own format: the catalogue's headers stand on the left whatever
// their column's side and its cells carry tips; the alias picker's do neither; both lists'
// item ids carry a style number.
TEST_F(ItemBrowse, EachItemListOpensWithItsOwnFormat) {
    const struct {
        const char* procedure;
        void (*browse)();
        Request request;
        const char* format;
    } lists[] = {
        {"BrowseINMaster", BrowseINMaster, Request::None,
         "50L(2)|M*YP~Item ID~L(1)@s15@105L(2)|M*P~Description~L(1)@s60@46L(2)|M*P~Category~L(1)@s30@"
         "38R(2)|M*P~UPC~L(1)@n_30b@52R(2)|M*P~On Hand~L(1)@n-20.4@52R(1)|M*P~On Order~L(1)@n-14.4b@"
         "43L(2)|M*P~Selling Unit~L(1)@s8@88R(2)|M*P~Selling Price~L(1)@n-21.2@"},
        {"BrowseINMasterAlias", BrowseINMasterAlias, Request::Select,
         "50L(2)|M*Y~Item ID~@s15@108L(2)|M*~Description~@s60@49L(2)|M*~Category~@s30@50R(2)|M*~UPC~@n_30b@"
         "45R(1)|M*~On Hand~@n-15.4b@45R(1)|M*~On Order~@n-14.4b@42L(2)|M*~Selling Unit~@s8@"
         "52R(2)|M*~Selling Price~@n-13.2b@"},
    };
    for (const auto& list : lists) {
        user.in(list.procedure).click("?CLOSE");
        run(list.browse, list.request);
        EXPECT_EQ(user.format(), list.format) << list.procedure;
    }
}

// A blank saved switch is read as showing inactive items, so all four rows appear.
TEST_F(ItemBrowse, AnInactiveSwitchSavedBlankOpensWithInactiveItemsShown) {
    ASSERT_TRUE(IniFile(GLO.INIPATH.clipped() + "\\Korvale.ini").write("Brentmoor Korvale", "INItems", ""));
    user.in("BrowseINMaster").click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(user.texts().size(), 4u);
}

TEST_F(ItemBrowse, SettingsThatCannotBeKeptAreReportedAndWithoutAProfileFolderNoneAreWritten) {
    // The settings folder does not exist, so keeping the switch fails and a single "Settings Not
    // Kept" message is shown.
    GLO.INIPATH = folder.path() + "/no such folder";
    user.in("BrowseINMaster").click("?INCLUDEINACTIVE").click("?CLOSE").answerMessage("could not be kept", 1);
    run(BrowseINMaster, Request::None);
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Settings Not Kept");

    // A fresh user is needed because the earlier script has been used up.
    GLO.INIPATH.clear();   // the list opens with its defaults and writes no file anywhere
    test::ListWatchingUser plain{"?BROWSE:1"};
    plain.in("BrowseINMaster").click("?INCLUDEINACTIVE").click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(plain.messages().size(), 0u) << plain.transcriptText();
    // With an empty settings path, nothing is written even where that path would lead.
    EXPECT_FALSE(std::filesystem::exists(nativePath("\\Korvale.ini")));
}

// A primed id that matches no item starts the picker on the next shown row. "C" sorts before
// OLDNUT, but OLDNUT is hidden by default, so the next row is WASHER.
TEST_F(ItemBrowse, PickerStartsOnThePrimedIdOrTheNextAndSelectHandsTheItemBack) {
    const struct {
        const char* primed;
        const char* picked;
    } cases[] = {{"BOLT", "BOLT"}, {"B", "BOLT"}, {"C", "WASHER"}};
    for (const auto& c : cases) {
        INM.ItemID = c.primed;
        user.in("BrowseINMaster").click("?SELECT:2");
        EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Completed) << c.primed;
        EXPECT_EQ(INM.ItemID.clipped(), c.picked) << c.primed;
        EXPECT_EQ(GLO.GLOBALREQUEST, 0);
    }
    // Select also loads the picked item's description into the buffer.
    EXPECT_EQ(INM.Description.clipped(), "Flat washer");

    INM.ItemID = "BOLT";
    // A double-click on row 1 picks ANCHOR, even though BOLT was primed.
    user.in("BrowseINMaster").doubleClickRow("?BROWSE:1", 1);
    EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Completed);
    EXPECT_EQ(INM.ItemID.clipped(), "ANCHOR");
    // Typing on the list locates by the item id.
    user.in("BrowseINMaster").click("?ITEMLOCATOR").press('W').click("?SELECT:2");
    EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Completed);
    EXPECT_EQ(INM.ItemID.clipped(), "WASHER");
    // In select mode Close answers Cancelled, while in list mode it answers Completed.
    user.in("BrowseINMaster").click("?CLOSE");
    EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Cancelled);
    user.in("BrowseINMaster").click("?CLOSE");
    EXPECT_EQ(run(BrowseINMaster, Request::None), Response::Completed);
}

// The alias picker primes from and returns through INM1, so the caller's INM survives both a pick
// and a change. The prefix "B" reaches BOLT.
TEST_F(ItemBrowse, TheAliasPickerLeavesTheItemBufferAlone) {
    INM.ItemID = "CALLER";
    INM.Description = "The caller's own item";
    INM1.ItemID = "B";
    user.in("BrowseINMasterAlias").click("?SELECT:2");
    EXPECT_EQ(run(BrowseINMasterAlias, Request::Select), Response::Completed);
    EXPECT_EQ(INM1.ItemID.clipped(), "BOLT");
    EXPECT_EQ(INM.ItemID.clipped(), "CALLER");

    // Change runs the item form on the highlighted item; the caller's buffer comes back.
    user.in("BrowseINMasterAlias").clickRow("?BROWSE:1", 3).click("?CHANGE:3")
        .in("UpdateINMaster").type("?INM:Description", "Flat washer, zinc").click("?OK")
        .in("BrowseINMasterAlias").click("?SELECT:2");
    EXPECT_EQ(run(BrowseINMasterAlias, Request::Select), Response::Completed);
    EXPECT_EQ(INM1.ItemID.clipped(), "WASHER");
    EXPECT_EQ(INM1.Description.clipped(), "Flat washer, zinc");
    EXPECT_EQ(INM.ItemID.clipped(), "CALLER");
    EXPECT_EQ(INM.Description.clipped(), "The caller's own item");
}

// Both lists refuse insert, change and delete, and only the catalogue offers Duplicate. That gives
// four refusals against three, while Select still completes.
TEST_F(ItemBrowse, AReadOnlyUserIsRefusedEveryChangeAndMayPick) {
    addItemUser("RO", false);
    using Procedure = std::pair<void (*)(), const char*>;
    for (auto [procedure, name] : {Procedure{&BrowseINMaster, "BrowseINMaster"}, Procedure{&BrowseINMasterAlias, "BrowseINMasterAlias"}}) {
        test::ListWatchingUser reader{"?BROWSE:1"};
        reader.in(name)
            .click("?INSERT:3")
            .answerMessage(priceFileDenied, 1)
            .clickRow("?BROWSE:1", 2)
            .click("?CHANGE:3")
            .answerMessage(priceFileDenied, 1)
            .click("?DELETE:3")
            .answerMessage(priceFileDenied, 1);
        if (procedure == &BrowseINMaster) reader.click("?DUPLICATE").answerMessage(priceFileDenied, 1);
        reader.click("?SELECT:2");
        EXPECT_EQ(run(procedure, Request::Select), Response::Completed) << name;
        for (const test::ShownMessage& m : reader.messages()) {
            EXPECT_EQ(m.request.title, "Access Denied");
            EXPECT_EQ(m.request.icon, ui::MessageIcon::Exclamation);
        }
        EXPECT_EQ(reader.messages().size(), procedure == &BrowseINMaster ? 4u : 3u) << reader.transcriptText();
    }
    EXPECT_TRUE(itemExists("BOLT"));
}

// The first confirm is answered No and the second Yes. Only the real delete is logged, and the
// list keeps ANCHOR and WASHER.
TEST_F(ItemBrowse, DeleteAsksOnceAndLogsOnlyAnItemReallyDeleted) {
    GLO.LOGUSERACTIVITY = 2;
    user.in("BrowseINMaster").clickRow("?BROWSE:1", 2).click("?DELETE:3")
        .answerMessage("Are you sure you want to delete the highlighted record?", 2)
        .click("?DELETE:3").answerMessage("Are you sure", 1)
        .click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(user.messages()[0].request.title, "Confirm Delete");
    EXPECT_FALSE(itemExists("BOLT"));
    EXPECT_EQ(logTexts(), Lines{"IN Maintain Item Price file: Deleted item (BOLT) Hex bolt"});
    EXPECT_EQ(user.texts().size(), 2u);
}

// ANCHOR is kept because it has committed or on-hand stock, and the message lists each such row.
// BOLT is kept because 4 of 10 are received on the PO numbered 1001. WASHER has only a zero stock
// row and a fully received line, so it is deleted along with that row.
TEST_F(ItemBrowse, AnItemInStockOrStillOnOrderIsKeptSayingWhyAndOneWithoutGoesWithItsEmptyStockRows) {
    auto stock = [](const char* item, const char* location, const char* onHand, const char* committed) {
        test::insertRow(AccessINItem, [&] {
            INI.ItemID = item;
            INI.LocationID = location;
            INI.BinID = "A1";
            INI.QuantityOnHand = Decimal::fromText(onHand);
            INI.QuantityCommitted = Decimal::fromText(committed);
        });
    };
    auto orderLine = [](std::int32_t line, const char* item, const char* ordered, const char* received) {
        test::insertRow(AccessPODetail, [&] {
            POD.POID = 7;
            POD.RecordID = line;
            POD.ItemID = item;
            POD.OrderQuantity = Decimal::fromText(ordered);
            POD.ReceivedQuantity = Decimal::fromText(received);
        });
    };
    test::insertRow(AccessPOMaster, [] {
        POM.POID = 7;
        POM.PONumber = "1001";
    });
    stock("ANCHOR", "MAIN", "0", "2");     // committed only
    stock("ANCHOR", "TRUCK1", "5", "0");
    orderLine(1, "BOLT", "10", "4");       // six still to come
    stock("WASHER", "MAIN", "0", "0");     // a stock row without quantities
    orderLine(2, "WASHER", "10", "10");    // received in full
    user.in("BrowseINMaster")
        .clickRow("?BROWSE:1", 1).click("?DELETE:3")
        .answerMessage("ANCHOR cannot be deleted while it is in stock: 2 committed at MAIN, area A1; "
                       "5 on hand at TRUCK1, area A1.", 1)
        .clickRow("?BROWSE:1", 2).click("?DELETE:3")
        .answerMessage("BOLT cannot be deleted while it is still to be received on PO 1001.", 1)
        .clickRow("?BROWSE:1", 3).click("?DELETE:3").answerMessage("Are you sure", 1)
        .click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_TRUE(user.done()) << user.transcriptText();
    EXPECT_EQ(user.messages()[0].request.title, "Unable to Delete Item");
    EXPECT_TRUE(itemExists("ANCHOR"));
    EXPECT_TRUE(itemExists("BOLT"));
    EXPECT_FALSE(itemExists("WASHER"));
    AccessINItem.Open();
    INI.ItemID = "WASHER";
    // A stock row is left only if the first row found from WASHER's key still belongs to WASHER.
    const bool stockRowLeft =
        AccessINItem.SetKey(INI.KeyItemID).found() && AccessINItem.TryNext().found() && INI.ItemID == "WASHER";
    AccessINItem.Close();
    EXPECT_FALSE(stockRowLeft) << "the item's empty stock row is left behind";
}

TEST_F(ItemBrowse, AnItemDeletedMeanwhileByAnotherStationIsNotLoggedAsDeletedHere) {
    GLO.LOGUSERACTIVITY = 2;
    // This user deletes BOLT after the confirm answer is chosen. The procedure then meets a
    // message mentioning INMaster, answered 0, and logs nothing because it deleted nothing.
    struct StationUser : test::ListWatchingUser {
        StationUser() : ListWatchingUser("?BROWSE:1") {}
        int messageBox(const ui::MessageRequest& request) override {
            const int answer = ListWatchingUser::messageBox(request);
            if (request.title == "Confirm Delete") {   // another station removes the item meanwhile
                AccessINMaster.Open();
                INM.ItemID = "BOLT";
                if (AccessINMaster.TryFetch(INM.KeyItemID).found()) {
                    EXPECT_EQ(AccessINMaster.TryDeleteRecord(), Level::Benign);
                }
                AccessINMaster.Close();
            }
            return answer;
        }
    } station;
    station.in("BrowseINMaster").clickRow("?BROWSE:1", 2).click("?DELETE:3").answerMessage("Are you sure", 1)
        .answerMessage("INMaster", 0).click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_TRUE(station.done()) << station.transcriptText();
    EXPECT_TRUE(logTexts().empty());
}

// Two users: while one is asked to confirm deleting an item, another's session receives stock
// of it. The delete checks the stock again as it deletes, in the same transaction: the item
// stays with its stock, and the first user is told why.
TEST_F(ItemBrowse, StockArrivingFromAnotherSessionWhileTheDeleteIsConfirmedKeepsTheItem) {
    GLO.LOGUSERACTIVITY = 2;
    struct StationUser : test::ListWatchingUser {
        explicit StationUser(test::TempDataFolder& folder) : ListWatchingUser("?BROWSE:1"), folder_(folder) {}
        int messageBox(const ui::MessageRequest& request) override {
            if (request.title == "Confirm Delete")
                std::thread([this] {   // the other user's session, on its own connection
                    folder_.useOnThisThread();
                    test::insertRow(AccessINItem, [] {
                        INI.ItemID = "BOLT";
                        INI.LocationID = "MAIN";
                        INI.BinID = "A1";
                        INI.QuantityOnHand = Decimal(5);
                    });
                    // Releases this thread's connections before the thread ends.
                    closeSessionConnections();
                }).join();
            return ListWatchingUser::messageBox(request);
        }
        test::TempDataFolder& folder_;
    } station(folder);
    station.in("BrowseINMaster").clickRow("?BROWSE:1", 2).click("?DELETE:3").answerMessage("Are you sure", 1)
        .answerMessage("BOLT cannot be deleted while it is in stock: 5 on hand at MAIN, area A1.", 1)
        .click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_TRUE(station.done()) << station.transcriptText();
    EXPECT_EQ(station.messages().back().request.title, "Unable to Delete Item");
    EXPECT_TRUE(itemExists("BOLT"));
    AccessINItem.Open();
    INI.ItemID = "BOLT";
    // The stock row must still be there with its quantity of 5.
    const bool stockKept = AccessINItem.SetKey(INI.KeyItemID).found() && AccessINItem.TryNext().found() &&
                           INI.ItemID == "BOLT" && INI.QuantityOnHand.get() == Decimal(5);
    AccessINItem.Close();
    EXPECT_TRUE(stockKept) << "the stock that arrived went with the item";
    EXPECT_TRUE(logTexts().empty());
}

// CLIP sorts between BOLT and WASHER, so it shows as the third row and is selected there. Its
// category is blank because none was typed.
TEST_F(ItemBrowse, InsertRunsTheItemFormAndTheListShowsTheNewItem) {
    user.in("BrowseINMaster").press(ui::key::insert)
        .in("UpdateINMaster").type("?INM:ItemID", "CLIP").type("?INM:Description", "Spring clip")
        .type("?INM:Unit", "EA").type("?INM:GLAccount", "1200").click("?OK")
        .in("BrowseINMaster").click("?CLOSE");
    run(BrowseINMaster, Request::None);
    EXPECT_EQ(user.texts()[2], "CLIP|Spring clip|||0.0000||EA|0.00");
    EXPECT_EQ(user.selected(), 3);
}

// The search positions the list on WASHER, and Duplicate copies it to WASHER-2 with a "Copy of"
// description. Select hands back the copy even though ANCHOR was primed.
TEST_F(ItemBrowse, SearchAndDuplicatePositionTheListOnTheItemFound) {
    test::addComponent("BOLT", "WASHER", 1);
    user.in("BrowseINMaster").press(ui::key::f2)
        .in("SearchINMaster").type("?SEARCHTEXT", "washer").click("?SEARCH").click("?OK")
        .in("BrowseINMaster").click("?DUPLICATE")
        .in("DuplicateItem").type("?MOD:TARGETITEMID", "WASHER-2").click("?PROCEED")
        .in("BrowseINMaster").click("?SELECT:2");
    INM.ItemID = "ANCHOR";
    EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Completed) << user.transcriptText();
    EXPECT_EQ(INM.ItemID.clipped(), "WASHER-2");
    EXPECT_EQ(INM.Description.clipped(), "Copy of Flat washer");
}

TEST_F(ItemBrowse, TrainingAndHelp) {
    user.in("BrowseINMaster").click("?HELP").click("?TRAINING").answerMessage("No training video is installed for this window.", 1)
        .click("?CLOSE");
    run(BrowseINMaster, Request::None);
    // Help writes the page it opened into the transcript.
    EXPECT_NE(user.transcriptText().find("help html/IN_Maintain_Item_Price_File.htm"), std::string::npos)
        << user.transcriptText();
}

// --- the photo ---------------------------------------------------------------------------

TEST(ItemPhotoFit, FitsToTheHeightThenToTheWidthKeepingProportionsAndCentres) {
    // Taking the 200x400 case: the height becomes 172 and the width 200*172/400 = 86. The place is
    // then set 43 left of 556 and 86 above 113, giving 513 and 27.
    const PhotoFrame frame{159, 172, 556, 113};
    const struct {
        int width, height;
        PhotoPlace place;
    } cases[] = {
        {100, 100, {506, 63, 100, 100}},    // smaller: natural size, centred
        {200, 400, {513, 27, 86, 172}},     // too tall: to the height
        {800, 400, {477, 74, 159, 79}},     // to the height, then still too wide: to the width
        {1000, 100, {477, 106, 159, 15}},   // only too wide
    };
    for (const auto& c : cases)
        EXPECT_EQ(fitPhoto(c.width, c.height, frame), c.place) << c.width << "x" << c.height;
    // A zero width or height gives no place at all.
    EXPECT_FALSE(fitPhoto(0, 100, frame));
    EXPECT_FALSE(fitPhoto(100, 0, frame));
}

// Keeps `picture` as BOLT's photograph.
void storeBoltPhoto(const std::string& picture) {
    test::insertRow(AccessImages, [&] {
        IMG.Type = "Item";
        IMG.StringID = "BOLT";
        IMG.Description = "Item Photograph";
        IMG.FileName = picture;
    });
    // The row is fetched back so that it is the current record when STOREIMAGEFILE stores the
    // picture.
    AccessImages.Open();
    IMG.Type = "Item";
    IMG.StringID = "BOLT";
    ASSERT_TRUE(AccessImages.TryFetch(IMG.KeyTypeStringID).found());
    STOREIMAGEFILE();
    AccessImages.Close();
}

TEST_F(ItemBrowse, APhotoIsShownFromATemporaryFileThatGoesWithIt) {
    const std::string picture = folder.path() + "/bolt.png";
    // A 40x20 image written with cairo gives a picture that can be read.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    ASSERT_EQ(cairo_surface_write_to_png(surface, picture.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    storeBoltPhoto(picture);

    test::WatchingUser viewer{"?IMAGE1"};
    // Row 2 (BOLT) shows the photo through the temporary file named in GLO.PDFFILENAME. Row 1
    // (ANCHOR) shows none, and that file is deleted when the row changes.
    viewer.in("BrowseINMaster").click("?DISPLAYIMAGE").clickRow("?BROWSE:1", 2).clickRow("?BROWSE:1", 1)
        .click("?CLOSE");
    run(BrowseINMaster, Request::None);
    ASSERT_EQ(viewer.seen().size(), 3u) << viewer.transcriptText();
    const std::string shown = viewer.seen()[1];
    EXPECT_EQ(shown, GLO.PDFFILENAME.clipped());
    EXPECT_EQ(viewer.seen()[2], "");   // ANCHOR has none: the previous file went
    EXPECT_FALSE(std::filesystem::exists(nativePath(shown)));
}

TEST_F(ItemBrowse, APhotoThatCannotBeReadShowsNoPhotoAndItsTemporaryFileGoes) {
    const std::string picture = folder.path() + "/broken.png";
    std::ofstream(picture) << "not a picture";
    storeBoltPhoto(picture);

    test::WatchingUser viewer{"?IMAGE1"};
    viewer.in("BrowseINMaster").click("?DISPLAYIMAGE").clickRow("?BROWSE:1", 2).clickRow("?BROWSE:1", 1)
        .clickRow("?BROWSE:1", 2).click("?CLOSE");
    run(BrowseINMaster, Request::None);
    // The unreadable picture shows the no-photo image each time BOLT is reached, without any
    // message. Rows with no photo show nothing.
    EXPECT_EQ(viewer.seen(), (Lines{"", "~nophoto.gif", "", "~nophoto.gif"})) << viewer.transcriptText();
    EXPECT_EQ(setting("INImages"), "1");
    EXPECT_EQ(viewer.messages().size(), 0u) << viewer.transcriptText();
    // The file the unreadable picture was extracted to is gone once the window is closed.
    ASSERT_FALSE(GLO.PDFFILENAME.blank());
    EXPECT_FALSE(std::filesystem::exists(nativePath(GLO.PDFFILENAME.clipped())));

    // The panel stays on for the next window, which shows the photo of the row it opens on.
    test::WatchingUser next{"?IMAGE1"};
    // The photo panel stays on, so the next window shows BOLT's no-photo image for the row it
    // opens on.
    next.in("BrowseINMaster").click("?SELECT:2");
    INM.ItemID = "BOLT";
    EXPECT_EQ(run(BrowseINMaster, Request::Select), Response::Completed);
    EXPECT_EQ(next.seen(), Lines{"~nophoto.gif"}) << next.transcriptText();
    EXPECT_FALSE(std::filesystem::exists(nativePath(GLO.PDFFILENAME.clipped())));
}

// --- the vendor's items ------------------------------------------------------------------

TEST(ItemBrowseVendorFilter, ReadsTheVendorWithoutFailingOnJunk) {
    const struct {
        const char* filter;
        std::uint32_t vendor;
    } cases[] = {
        {"Vendor 7", 7}, {"Vendor 0000000042", 42}, {"Vendor x", 0}, {"Vendor", 0},
        {"vendor 7", 0}, {"ItemID BOLT", 0}, {"", 0}, {"Vendor 99999999999", 0}, {"Vendor -5", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(filterVendorOf(c.filter), c.vendor) << '"' << c.filter << '"';
}

TEST_F(ItemBrowse, TheVendorListShowsThatVendorsItemsAndKeepsItsFormat) {
    // Vendor 9's ANCHOR is left out, and so is the inactive OLDNUT, so the list shows vendor 7's
    // BOLT and WASHER.
    test::addVendor(7, "Acme Supply");
    test::addVendorLine("BOLT", 7, 1, "0.40");
    test::addVendorLine("WASHER", 7, 1, "0.02");
    test::addVendorLine("ANCHOR", 9, 1, "0.90");
    test::addVendorLine("OLDNUT", 7, 1, "0.05");
    GLO.REPORTFILTER = "Vendor 7";
    user.in("BrowseINVendor").click("?CLOSE");
    run(BrowseINVendor, Request::None);
    EXPECT_EQ(user.caption(), "Browse the Item File: Vendor (7) Acme Supply");
    EXPECT_EQ(user.texts(), (Lines{"BOLT|Hex bolt|Fasteners||120.0000||EA|0.00",
                                   "WASHER|Flat washer|Fasteners||0.0000||EA|0.00"}))
        << user.transcriptText();
    const std::string defaultFormat = user.format();

    // Fitting a column changes the format; Restore Default Column Widths brings the list's own
    // back, and that is what is kept.
    user.in("BrowseINVendor").doubleClickDivider("?BROWSE:1", 2).click("?SENDTO").click("?RESTORECOLUMNS")
        .click("?CLOSE");
    run(BrowseINVendor, Request::None);
    EXPECT_EQ(user.format(), defaultFormat);

    // A saved format that does not parse gives way to the list's own.
    const std::string setup = GLO.INIPATH.clipped() + "\\KVSetup.ini";
    // The saved format is cut short, so it does not parse. The list opens with its own format and
    // writes that format back.
    ASSERT_TRUE(IniFile(setup).write("Preferences", "Item Browse Format", "50L(2)|M*~Item ID"));
    user.in("BrowseINVendor").click("?CLOSE");
    run(BrowseINVendor, Request::None);
    EXPECT_EQ(user.format(), defaultFormat);
    EXPECT_EQ(IniFile(setup).read("Preferences", "Item Browse Format"), defaultFormat);

    // A search lands on the found item's line for this vendor.
    INV.ItemID.clear();
    // The search lands on WASHER's line for vendor 7, which fills both INV and INM.
    user.in("BrowseINVendor").press(ui::key::f2)
        .in("SearchINMaster").type("?SEARCHTEXT", "washer").click("?SEARCH").click("?OK")
        .in("BrowseINVendor").click("?SELECT:2");
    EXPECT_EQ(run(BrowseINVendor, Request::Select), Response::Completed) << user.transcriptText();
    EXPECT_EQ(INV.ItemID.clipped(), "WASHER");
    EXPECT_EQ(INV.VendorID.get(), 7u);
    EXPECT_EQ(INM.Description.clipped(), "Flat washer");

    // A filter naming no vendor lists nothing.
    GLO.REPORTFILTER = "Vendor junk";
    user.in("BrowseINVendor").click("?CLOSE");
    run(BrowseINVendor, Request::None);
    EXPECT_TRUE(user.texts().empty());
    EXPECT_EQ(user.caption(), "Browse the Item File: Vendor (0) ");
}

}  // namespace
}  // namespace krv
