#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/classlib/levels.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/browse_fixture.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/raw_sql.h"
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
    browse.window.control(browse.list).height = ui::listHeaderHeight + 2 * ui::listRowHeight;   // two rows in view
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
                        {"MAIN", "North", "TRK2", "east"},        // onto its last row: a view's rows more below it
                        {"MAIN", "North", "TRK2", "east", "south"},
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

// Another list of the window (on another tab, or shown instead of this one) takes the key then.
TEST_F(BrowseTest, TheInsertKeyGoesOnToTheWindowWhileInsertIsHidden) {
    std::vector<Level> insertKeys;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::AlertKey && e.key == ui::key::insert) insertKeys.push_back(browse.handled);
    };
    browse.window.control(browse.insertButton).hide = true;
    user.in("BrowseLocations").click("?ShowTrucks").press(ui::key::insert).close();
    run();
    EXPECT_TRUE(browse.formRequests.empty());
    EXPECT_EQ(insertKeys, std::vector<Level>{Level::Benign});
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
    ASSERT_TRUE(AccessINLoc.Fetch(INL.KeyLocationID).found());
    EXPECT_EQ(INL.Description.clipped(), "North gate");
    AccessINLoc.Close();
}

// Change on a row as it stands when pressed: read again, it opens the form; gone meanwhile or
// unreadable, the press stops with one record retrieval warning naming the file, and the
// warning of a failed read carries the driver's error.
struct RowReadCase {
    const char* name;
    const char* meanwhile;  // SQL run while the list stands open, or none
    Level read;             // what reading the row again answers
    int errorCode;          // the runtime's error the warning shows
};

void PrintTo(const RowReadCase& row, std::ostream* out) { *out << row.name; }

class BrowseRowReadTest : public BrowseTest, public ::testing::WithParamInterface<RowReadCase> {};

TEST_P(BrowseRowReadTest, ChangeReadsTheRowAgainOrStopsWithOneWarning) {
    const RowReadCase& row = GetParam();
    std::optional<Level> read;
    user.in("BrowseLocations").clickRow("?BROWSE:1", 2).meanwhile([&] {
        if (row.meanwhile) test::runSql(folder, row.meanwhile);
        beforeInputWait();  // what was read before is not taken for current after
        read = browse.browse.UpdateViewRecord();
    });
    user.in("BrowseLocations").click("?CHANGE:3");
    if (row.read == Level::Benign) user.in("UpdateLocation").click("?CANCEL");
    user.in("BrowseLocations").close();
    test::ReportedWarnings warnings;
    run();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, row.read);
    if (row.read == Level::Benign) {
        EXPECT_EQ(browse.formRequests, std::vector<Request>{Request::Change});
        EXPECT_TRUE(warnings.all().empty());
        return;
    }
    EXPECT_TRUE(browse.formRequests.empty()) << "no form for a row not read";
    ASSERT_EQ(warnings.all().size(), 2u) << "one warning for each of the two reads";
    for (const test::ReportedWarning& warning : warnings.all()) {
        EXPECT_EQ(warning.number, Msg::RecordRetrievalError);
        EXPECT_EQ(warning.text1, "INLoc");
        EXPECT_EQ(warning.errorCode, row.errorCode);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrowseRowReadTest,
    ::testing::Values(RowReadCase{"OnFile", nullptr, Level::Benign, 0},
                      RowReadCase{"GoneMeanwhile", "DELETE FROM INLoc WHERE LocationID = 'North'", Level::Notify, 35},
                      RowReadCase{"Unreadable", "ALTER TABLE INLoc DROP COLUMN Description", Level::Fatal, 90}),
    [](const ::testing::TestParamInfo<RowReadCase>& info) { return std::string(info.param.name); });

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

TEST_F(BrowseTest, EnterOnAPickersListChoosesTheRowAndDeleteOnTheListPressesDelete) {
    user.in("BrowseLocations").clickRow("?BROWSE:1", 4).press(ui::key::enter);
    EXPECT_EQ(run(Request::Select), Response::Completed);
    EXPECT_EQ(INL.LocationID.clipped(), "east");

    LocationBrowse browsing;
    test::ReportedWarnings warnings(ui::button::no);  // the deletion's question
    user.in("BrowseLocations").clickRow("?BROWSE:1", 2).press(ui::key::del).close();
    EXPECT_EQ(browsing.Run(), Response::Completed);
    EXPECT_EQ(browsing.formRequests, std::vector<Request>{Request::Delete});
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

// A text longer than the locator's field could find nothing more: the locator keeps what the
// field holds, so that a pasted page of text costs no more than a short one.
TEST_F(BrowseTest, TheLocatorTakesNoMoreThanItsFieldHolds) {
    std::size_t longest = 0, keys = 0;
    std::string found;
    browse.afterEvent = [&](const ui::Event& e) {
        longest = std::max(longest, browse.locator.text().size());
        if (e.code != ui::EventCode::AlertKey) return;
        found = browse.highlighted();
        ++keys;
    };
    user.in("BrowseLocations").type("?LocationLocator", "Nor" + std::string(std::size_t{32} << 10, 'z')).close();
    run();
    EXPECT_EQ(longest, sizeof(INLocRecord::LocationID));
    EXPECT_EQ(browse.window.control(browse.locatorEntry).text,
              "Nor" + std::string(sizeof(INLocRecord::LocationID) - 3, 'z'));
    EXPECT_EQ(found, "TRK2");
    EXPECT_EQ(keys, sizeof(INLocRecord::LocationID)) << "the text is cut to the entry's width before it is handled";
}

TEST_F(BrowseTest, ResetFromBufferHighlightsTheRecordInTheBuffer) {
    std::string highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::OpenWindow) return;
        INL.LocationID = "south";
        ASSERT_TRUE(AccessINLoc.Fetch(INL.KeyLocationID).found());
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


// A thousand locations "000".."999": a locator jump and the re-read after a change position
// the view on the key, so they read a few pages whatever the rows before the one found.
class LargeBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> ids;
        for (int i = 0; i < rows; ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "%03d", i);
            ids.emplace_back(id);
        }
        std::vector<std::vector<const char*>> locations;
        locations.reserve(ids.size());
        for (const std::string& id : ids) locations.push_back({id.c_str(), "Bay", "W"});
        test::addLocations(locations);
        browse.window.control(browse.list).height = ui::listHeaderHeight + inView * ui::listRowHeight;
    }

    // Records of the location file read since it was opened.
    static long long recordsRead() { return INLoc.bytesRead() / static_cast<long long>(INLoc.declaration().recordSize); }

    // The ids the list holds are whole numbers one after another, with no gap or repeat.
    static bool consecutive(const Ids& ids) {
        for (std::size_t i = 1; i < ids.size(); ++i) {
            if (std::stoi(ids[i]) != std::stoi(ids[i - 1]) + 1) return false;
        }
        return true;
    }

    static constexpr int rows = 1000;
    static constexpr int inView = 5;
    test::TempDataFolder folder;
    test::ScriptedUser user;
    LocationBrowse browse;
};

TEST_F(LargeBrowseTest, ALocatorJumpReadsAroundTheRowFoundAndScrollingUpReadsTheRowsAboveIt) {
    std::vector<std::string> highlighted;
    long long readByJump = 0;
    bool listWhole = true;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::AlertKey && e.code != ui::EventCode::NewSelection) return;
        highlighted.push_back(browse.highlighted());
        if (highlighted.size() == 3) readByJump = recordsRead();
        listWhole = listWhole && consecutive(browse.ids());
    };
    test::ScriptedUser& script = user.in("BrowseLocations").press('5').press('0').press('7').press(ui::key::up);
    // Up past the hundred rows read above the one found: the rows above come in as it goes.
    for (int i = 0; i < 30; ++i) script.press(ui::key::pageUp);
    for (int i = 0; i < 10; ++i) script.press(ui::key::up);
    script.press(ui::key::home).press(ui::key::pageDown).close();
    globalRequest() = toByte(Request::None);
    browse.Run();

    std::vector<std::string> expected{"500", "500", "507", "506"};
    for (int id = 501; id >= 356; id -= inView) expected.push_back(std::to_string(id));
    for (int id = 355; id >= 346; --id) expected.push_back(std::to_string(id));
    expected.push_back("000");
    expected.push_back("005");
    EXPECT_EQ(highlighted, expected);
    EXPECT_TRUE(listWhole);
    EXPECT_LT(readByJump, 300) << "the jump read the rows before the one found";
    EXPECT_EQ(browse.browse.selectedRow(), 1 + inView);   // back at the top, rows count from the first
}

TEST_F(LargeBrowseTest, PageDownMovesAWholePageAcrossTheEdgeOfTheRowsRead) {
    std::vector<std::string> highlighted;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::NewSelection) highlighted.push_back(browse.highlighted());
    };
    constexpr int presses = 120;   // several times past the rows one read brings in
    test::ScriptedUser& script = user.in("BrowseLocations");
    for (int i = 0; i < presses; ++i) script.press(ui::key::pageDown);
    script.close();
    globalRequest() = toByte(Request::None);
    browse.Run();

    std::vector<std::string> expected;
    for (int i = 1; i <= presses; ++i) {
        char id[8];
        std::snprintf(id, sizeof id, "%03d", i * inView);
        expected.emplace_back(id);
    }
    EXPECT_EQ(highlighted, expected);
}

TEST_F(LargeBrowseTest, EndGoesToTheLastRowOfTheFileReadingOnlyTheRowsAboveIt) {
    std::vector<std::string> highlighted;
    long long readByEnd = 0;
    bool listWhole = true;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::NewSelection) return;
        highlighted.push_back(browse.highlighted());
        if (highlighted.size() == 1) readByEnd = recordsRead();
        listWhole = listWhole && consecutive(browse.ids());
    };
    test::ScriptedUser& script = user.in("BrowseLocations").press(ui::key::end).press(ui::key::up);
    for (int i = 0; i < 40; ++i) script.press(ui::key::pageUp);   // past the rows read from the end
    script.press(ui::key::end).close();
    globalRequest() = toByte(Request::None);
    browse.Run();

    std::vector<std::string> expected{"999", "998"};
    for (int id = 998 - inView; id >= 998 - 40 * inView; id -= inView) expected.push_back(std::to_string(id));
    expected.emplace_back("999");
    EXPECT_EQ(highlighted, expected);
    EXPECT_TRUE(listWhole);
    EXPECT_LT(readByEnd, 300) << "End read the file from its start";
}

TEST_F(LargeBrowseTest, TheReReadAfterAChangeHighlightsTheChangedRowFarDownTheFile) {
    long long readBefore = 0;
    browse.onForm = [&](test::LocationForm&) { readBefore = recordsRead(); };
    user.in("BrowseLocations").press('8').press('2').press('4').click("?CHANGE:3")
        .in("UpdateLocation").type("?INL:Description", "Bay by the gate").click("?OK")
        .in("BrowseLocations").click("?LocationLocator")   // back to the list
        .press(ui::key::up).press(ui::key::down).press(ui::key::down).close();
    std::vector<std::string> highlighted;
    std::string described;
    long long readByReRead = 0;
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::NewSelection) highlighted.push_back(browse.highlighted());
        if (e.code != ui::EventCode::Accepted || e.control != browse.changeButton) return;
        readByReRead = recordsRead() - readBefore;
        described = browse.queue.rows()[static_cast<std::size_t>(browse.browse.selectedRow() - 1)].description.clipped();
        highlighted.push_back(browse.highlighted());
    };
    globalRequest() = toByte(Request::None);
    browse.Run();
    EXPECT_EQ(browse.formRequests, (std::vector<Request>{Request::Change}));
    EXPECT_EQ(highlighted, (std::vector<std::string>{"824", "823", "824", "825"}));
    EXPECT_EQ(described, "Bay by the gate");
    EXPECT_GT(readByReRead, 0);
    EXPECT_LT(readByReRead, 300) << "the re-read read the rows before the changed one";
}


// Three hundred locations "000".."299" in six descriptions "0".."5" taken in turn, listed by
// description: fifty rows order alike under each, more than a page, so reading on after the
// last row loaded and above the first starts among rows that order alike.
// Ids written in both cases on a case-sensitive key: "A000".."A799", "Zed", "b000".."b199",
// "c000".."c099". A locator's letters find their row without reading the rows before it.
class SpelledLocatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> ids{"Zed"};
        auto add = [&](char first, int count) {
            for (int i = 0; i < count; ++i) {
                char id[8];
                std::snprintf(id, sizeof id, "%c%03d", first, i);
                ids.emplace_back(id);
            }
        };
        add('A', 800);
        add('b', 200);
        add('c', 100);
        std::vector<std::vector<const char*>> locations;
        locations.reserve(ids.size());
        for (const std::string& id : ids) locations.push_back({id.c_str(), "Bay", "W"});
        test::addLocations(locations);
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
    LocationBrowse browse;
};

TEST_F(SpelledLocatorTest, LettersFindTheFirstRowWrittenEitherWayThroughTheKey) {
    std::vector<std::string> highlighted;
    std::vector<long long> readPerKey;
    long long readBefore = 0;
    auto recordsRead = [] { return INLoc.bytesRead() / static_cast<long long>(INLoc.declaration().recordSize); };
    browse.afterEvent = [&](const ui::Event& e) {
        if (e.code == ui::EventCode::OpenWindow) readBefore = recordsRead();
        if (e.code != ui::EventCode::AlertKey) return;
        highlighted.push_back(browse.highlighted());
        readPerKey.push_back(recordsRead() - readBefore);
        readBefore = recordsRead();
    };
    user.in("BrowseLocations")
        .press('B')   // "b": past every "A" row and "Zed"
        .press('1')   // "b1"
        .press('Q')   // "b1q": nothing starts so; the first row after it in the key's order
        .press(ui::key::backspace).press(ui::key::backspace)
        .press('Z' | ui::key::shift)   // "bZ": none either; "c000" follows it
        .close();
    globalRequest() = toByte(Request::None);
    browse.Run();
    EXPECT_EQ(highlighted, (std::vector<std::string>{"b000", "b100", "c000", "b100", "b000", "c000"}));
    for (long long read : readPerKey) EXPECT_LT(read, 500) << "a key read the rows before the one found";
}

class AlikeBrowseTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<std::string> ids, descriptions;
        for (int i = 0; i < rows; ++i) {
            char id[8];
            std::snprintf(id, sizeof id, "%03d", i);
            ids.emplace_back(id);
            descriptions.push_back(std::to_string(i % 6));
        }
        std::vector<std::vector<const char*>> locations;
        locations.reserve(ids.size());
        for (int i = 0; i < rows; ++i) locations.push_back({ids[i].c_str(), descriptions[i].c_str(), "W"});
        test::addLocations(locations);
        for (int d = 0; d < 6; ++d) {
            for (int i = d; i < rows; i += 6) byDescription.push_back(ids[static_cast<std::size_t>(i)]);
        }
        browse.view.pageSize = 7;
        browse.window.control(browse.list).height = ui::listHeaderHeight + inView * ui::listRowHeight;
    }

    // Runs the browse ordered by description (its locator following it) through `script`'s
    // keys; answers the rows listed when it closed.
    Ids listedAfter(const std::function<void(test::ScriptedUser&)>& script) {
        Ids listed;
        browse.afterEvent = [&](const ui::Event& e) {
            if (e.code == ui::EventCode::OpenWindow) browse.browse.SetOrder("INL:Description", "INL:Description");
            if (e.code == ui::EventCode::CloseWindow) listed = browse.ids();
        };
        script(user.in("BrowseLocations"));
        user.close();
        globalRequest() = toByte(Request::None);
        browse.Run();
        return listed;
    }

    static constexpr int rows = 300;
    static constexpr int inView = 5;
    Ids byDescription;   // the ids by description, those alike in the order they were added
    test::TempDataFolder folder;
    test::ScriptedUser user;
    LocationBrowse browse;
};

TEST_F(AlikeBrowseTest, ReadingOnAfterReadingAboveListsEveryRowOnceInOrder) {
    Ids listed = listedAfter([](test::ScriptedUser& script) {
        script.press('3');   // past the first page: the view is positioned on the rows described "3"
        for (int i = 0; i < 25; ++i) script.press(ui::key::pageUp);   // to the window's top: rows above are read
        for (int i = 0; i < rows; ++i) script.press(ui::key::pageDown);   // then on after the last row loaded
    });
    // From the rows read above the jump to the view's last row.
    ASSERT_GT(listed.size(), static_cast<std::size_t>(rows / 2));
    EXPECT_EQ(listed, Ids(byDescription.end() - static_cast<std::ptrdiff_t>(listed.size()), byDescription.end()));
}

TEST_F(AlikeBrowseTest, ReadingAboveALocatorJumpListsEveryRowOnceInOrder) {
    Ids listed = listedAfter([](test::ScriptedUser& script) {
        script.press('3');   // past the first page: the view is positioned on the rows described "3"
        for (int i = 0; i < rows / inView + 5; ++i) script.press(ui::key::pageUp);
    });
    // Up to the view's first row: the rows from there to those read on from the jump.
    ASSERT_GT(listed.size(), static_cast<std::size_t>(rows / 2));
    EXPECT_EQ(listed, Ids(byDescription.begin(), byDescription.begin() + static_cast<std::ptrdiff_t>(listed.size())));
}

}  // namespace
}  // namespace krv
