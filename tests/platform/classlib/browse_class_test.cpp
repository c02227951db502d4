#include <gtest/gtest.h>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/browse_fixture.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using test::LocationBrowse;
using Ids = std::vector<std::string>;

class BrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::addLocations({{"MAIN", "Main warehouse", "W"},
                            {"North", "North yard", "W"},
                            {"east", "Truck east", "T"},
                            {"south", "South depot", "W"},
                            {"TRK2", "Second truck", "T"}});
    }

    Response run(Request request = Request::None) {
        globalRequest() = toByte(request);
        return browse.Run();
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
    LocationBrowse browse;
};

TEST_F(BrowseTest, LoadsPageByPageInKeyOrderAndAFilterSwitchReReadsTheList) {
    browse.view.pageSize = 2;
    std::vector<Ids> seen;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::OpenWindow || e.code == ui::EventCode::NewSelection ||
            (e.code == ui::EventCode::Accepted && e.control == browse.trucksCheck))
            seen.push_back(browse.ids());
    };
    user.in("BrowseLocations").press(ui::key::down).press(ui::key::down).click("?ShowTrucks").click("?ShowTrucks").close();
    EXPECT_EQ(run(), Response::Completed);   // Close outside select mode answers 1
    EXPECT_EQ(seen, (std::vector<Ids>{
                        {"MAIN", "North"},                        // the first page
                        {"MAIN", "North", "TRK2", "east"},        // onto its last row: the next page
                        {"MAIN", "North", "TRK2", "east"},
                        {"MAIN", "North", "south"},               // trucks off: read again, filtered
                        {"MAIN", "North", "TRK2", "east", "south"},
                    }));
}

TEST_F(BrowseTest, ScrollingReadsThePagesScrolledIntoView) {
    browse.view.pageSize = 2;
    browse.window.control(browse.list).height = ui::listHeaderHeight + 2 * ui::listRowHeight;   // two rows in view
    std::vector<std::pair<Ids, int>> seen;   // the rows read, the first row in view
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::Scrolled) seen.emplace_back(browse.ids(), browse.window.list(browse.list).firstInView(2));
    };
    user.in("BrowseLocations").scroll("?BROWSE:1", 2).scroll("?BROWSE:1", 4).close();
    run();
    EXPECT_EQ(seen, (std::vector<std::pair<Ids, int>>{
                        {{"MAIN", "North", "TRK2", "east"}, 2},
                        {{"MAIN", "North", "TRK2", "east", "south"}, 4},
                    }));
}

TEST_F(BrowseTest, InsertRunsTheFormWithAReservedRowAndHighlightsWhatItSaved) {
    std::uint32_t reserved = 0;
    long long rowsWhileOpen = 0;
    browse.onForm = [&](test::LocationForm& form) {
        form.onPrimeFields = [&] {
            reserved = INL.RecordID.get();
            rowsWhileOpen = INLoc.records();
        };
    };
    std::vector<Ids> afterForms;
    std::vector<std::string> highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::Accepted && e.control == browse.insertButton) {
            afterForms.push_back(browse.ids());
            highlighted.push_back(browse.highlighted());
        }
    };
    user.in("BrowseLocations").press(ui::key::insert)   // the Insert key presses Insert
        .in("UpdateLocation").type("?INL:LocationID", "MID").type("?INL:Description", "Midway").click("?OK")
        .in("BrowseLocations").click("?INSERT:3")
        .in("UpdateLocation").type("?INL:LocationID", "ZZ").click("?Cancel")
        .in("BrowseLocations").close();
    run();
    EXPECT_EQ(browse.formRequests, (std::vector<Request>{Request::Insert, Request::Insert}));
    EXPECT_NE(reserved, 0u);
    EXPECT_EQ(rowsWhileOpen, 6);   // five and the one saved: the second form's number is no row
    ASSERT_EQ(afterForms.size(), 2u);
    EXPECT_EQ(afterForms[0], (Ids{"MAIN", "MID", "North", "TRK2", "east", "south"}));
    EXPECT_EQ(highlighted[0], "MID");
    EXPECT_EQ(afterForms[1], afterForms[0]);   // given up: nothing new, the highlight stays
    EXPECT_EQ(highlighted[1], "MID");
    EXPECT_EQ(test::locationRows(), 6);
}

TEST_F(BrowseTest, ChangeAndDeleteWorkOnTheHighlightedRowAndDoubleClickChanges) {
    std::vector<std::string> formSaw;
    browse.onForm = [&](test::LocationForm&) { formSaw.push_back(INL.LocationID.clipped()); };
    user.in("BrowseLocations").doubleClickRow("?BROWSE:1", 2)
        .in("UpdateLocation").type("?INL:Description", "North gate").click("?OK")
        .in("BrowseLocations").clickRow("?BROWSE:1", 4).click("?DELETE:3")
        .in("BrowseLocations").close();
    test::ReportedWarnings warnings(ui::button::yes);
    Ids afterDelete;
    std::string highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::Accepted || e.control != browse.deleteButton) return;
        afterDelete = browse.ids();
        highlighted = browse.highlighted();
    };
    run();
    EXPECT_EQ(browse.formRequests, (std::vector<Request>{Request::Change, Request::Delete}));
    EXPECT_EQ(formSaw, (std::vector<std::string>{"North", "east"}));
    EXPECT_EQ(afterDelete, (Ids{"MAIN", "North", "TRK2", "south"}));
    EXPECT_EQ(highlighted, "south");   // the row after the deleted one
    AccessINLoc.Open();
    INL.LocationID = "North";
    ASSERT_EQ(AccessINLoc.Fetch(INL.KeyLocationID), Level::Benign);
    EXPECT_EQ(INL.Description.clipped(), "North gate");
    AccessINLoc.Close();
}

TEST_F(BrowseTest, SelectModeLeavesTheChosenRowInTheBufferAndCloseAnswersCancelled) {
    // The picker opens on the record in the buffer, or on the one after it.
    INL.LocationID = "N";
    std::string first;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::OpenWindow) first = browse.highlighted();
    };
    user.in("BrowseLocations").doubleClickRow("?BROWSE:1", 4);
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(first, "North");
    EXPECT_EQ(responseOf(globalResponse()), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "east");
    EXPECT_EQ(INL.Description.clipped(), "Truck east");
    EXPECT_FALSE(browse.window.control(browse.selectButton).hide);

    LocationBrowse again;
    INL.LocationID = "MAIN";
    user.in("BrowseLocations").clickRow("?BROWSE:1", 2).click("?CLOSE");
    globalRequest() = toByte(Request::Select);
    EXPECT_EQ(again.Run(), Response::Cancelled);
    EXPECT_EQ(INL.LocationID.clipped(), "MAIN");

    LocationBrowse browsing;
    user.in("BrowseLocations").close();
    EXPECT_EQ(browsing.Run(), Response::Completed);
    EXPECT_TRUE(browsing.window.control(browsing.selectButton).hide);
}

TEST_F(BrowseTest, IncrementalLocatorFindsRowsWithoutRegardToCase) {
    std::vector<std::string> found, locatorText;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::AlertKey) return;
        found.push_back(browse.highlighted());
        locatorText.push_back(browse.window.control(browse.locatorEntry).text);
    };
    user.in("BrowseLocations")
        .click("?LocationLocator")   // the locator's entry hands the focus to the list
        .press('E')                  // "east" though the key orders it after "TRK2"
        .press(ui::key::backspace)
        .press('N' | ui::key::shift).press('O')   // "NO": "North"
        .press('R').press('Z')       // "NORZ": nothing starts so; the row after it
        .close();
    run();
    EXPECT_EQ(found, (std::vector<std::string>{"east", "east", "North", "North", "North", "TRK2"}));
    EXPECT_EQ(locatorText, (std::vector<std::string>{"e", "", "N", "No", "Nor", "Norz"}));
    EXPECT_EQ(browse.window.focus(), browse.list);
}

TEST_F(BrowseTest, ResetFromBufferHighlightsTheRecordInTheBuffer) {
    std::string highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::OpenWindow) return;
        INL.LocationID = "south";
        ASSERT_EQ(AccessINLoc.Fetch(INL.KeyLocationID), Level::Benign);
        browse.browse.ResetFromBuffer();
        highlighted = browse.highlighted();
    };
    user.in("BrowseLocations").close();
    run();
    EXPECT_EQ(highlighted, "south");
    EXPECT_EQ(INL.LocationID.clipped(), "south");   // the buffer keeps its record
}

TEST_F(BrowseTest, HeaderClicksSortByTheColumnBothWaysThenGoBackToTheKeyOrder) {
    std::vector<Ids> orders;
    std::vector<std::string> highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::HeaderPressed && e.code != ui::EventCode::AlertKey) return;
        orders.push_back(browse.ids());
        highlighted.push_back(browse.highlighted());
    };
    browse.browse.loadAll = true;
    user.in("BrowseLocations")
        .clickHeader("?BROWSE:1", 2)
        .press('S')                      // the locator follows the description column
        .clickHeader("?BROWSE:1", 2)
        .clickHeader("?BROWSE:1", 2)
        .close();
    run();
    const Ids keyOrder{"MAIN", "North", "TRK2", "east", "south"};
    EXPECT_EQ(orders, (std::vector<Ids>{{"MAIN", "North", "TRK2", "south", "east"},
                                        {"MAIN", "North", "TRK2", "south", "east"},
                                        {"east", "south", "TRK2", "North", "MAIN"},
                                        keyOrder}));
    EXPECT_EQ(highlighted[1], "TRK2");   // "Second truck"
    EXPECT_EQ(highlighted[3], "TRK2");   // the highlighted record stays through the sorts
    EXPECT_EQ(browse.locator.field(), "INL:LocationID");
}

TEST_F(BrowseTest, DoubleClickOnADividerFitsTheColumnToItsWidestText) {
    browse.browse.loadAll = true;
    user.in("BrowseLocations").doubleClickDivider("?BROWSE:1", 2).doubleClickDivider("?BROWSE:1", 1).close();
    run();
    const ui::ListBox& list = browse.window.list(browse.list);
    EXPECT_EQ(list.format().columns[1].width, 14 * ListColumnAutoWidth::characterWidth + ListColumnAutoWidth::margin);
    EXPECT_EQ(list.format().columns[0].width, 11 * ListColumnAutoWidth::characterWidth + ListColumnAutoWidth::margin);
}

TEST_F(BrowseTest, ThePopupOffersTheUpdateButtonsAndItsOwnItems) {
    // A button without a caption lends the item its tip; the item's name is never shown.
    int sendTo = browse.window.add(ui::ControlType::Button, "?SENDTO");
    browse.window.control(sendTo).tip = "Send List Contents To...";
    int print = browse.window.add(ui::ControlType::Button, "?PRINT", "&Print");
    browse.window.control(browse.deleteButton).disable = true;
    browse.browse.AddPopupItem("SendTo", sendTo);
    browse.browse.AddPopupItem("Print", print);
    int sent = 0;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::Accepted && e.control == sendTo) ++sent;
    };
    user.in("BrowseLocations").rightClickRow("?BROWSE:1", 2).answerPopup("Send List Contents To...").close();
    run();
    ASSERT_FALSE(user.transcript().empty());
    bool shown = false;
    for (const std::string& line : user.transcript()) {
        if (line.find("popup") != std::string::npos) {
            shown = true;
            EXPECT_NE(line.find("&Insert|&Change|~&Delete|-|Send List Contents To...|&Print"), std::string::npos) << line;
        }
    }
    EXPECT_TRUE(shown) << user.transcriptText();
    EXPECT_EQ(sent, 1);
}

TEST_F(BrowseTest, SetSortChangesTheOrderAndEndsAHeaderSort) {
    browse.browse.loadAll = true;
    std::vector<Ids> orders;
    std::vector<int> results;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::OpenWindow) {
            browse.browse.AddSortOrder(INL.KeyRecordID);
            results.push_back(browse.browse.SetSort(2));
            results.push_back(browse.browse.SetSort(2));   // no change: not read again
            orders.push_back(browse.ids());
        } else if (e.code == ui::EventCode::HeaderPressed) {
            orders.push_back(browse.ids());
            results.push_back(browse.browse.SetSort(1));
            orders.push_back(browse.ids());
        } else if (e.code == ui::EventCode::CloseWindow) {
            results.push_back(browse.sortHeader.sortColumn());
        }
    };
    user.in("BrowseLocations").clickHeader("?BROWSE:1", 2).close();
    run();
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(orders, (std::vector<Ids>{{"MAIN", "North", "east", "south", "TRK2"},   // as added
                                        {"MAIN", "North", "TRK2", "south", "east"},   // by description
                                        {"MAIN", "North", "TRK2", "east", "south"}}));
}

}  // namespace
}  // namespace krv
