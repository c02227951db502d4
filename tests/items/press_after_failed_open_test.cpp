// A file a window could not open stops every press that needs it, and each such press says so
// once, naming the file: the person is never left pressing a button that does nothing without a
// word, while the steps of one press meet the failure without a second box. The damage is met by
// connections opened after it, as a host started on the company meets it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "items/browse_in_loc.h"
#include "items/browse_in_master.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/ui/keys.h"
#include "tests/items/item_fixtures.h"
#include "tests/items/list_watching_user.h"
#include "tests/support/raw_sql.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;

// A press in a list window, answered with OK at the box naming `table`.
using Press = void (*)(ScriptedUser& user, const std::string& table);

// Each press clicks or keys its action, then answers the one box expected, a box whose text holds
// the table name, with button 1.
void change(ScriptedUser& user, const std::string& table) { user.click("?CHANGE:3").answerMessage(table, 1); }
// A double click on the first row of the browse list asks for a change, as the Change button does.
void changeByDoubleClick(ScriptedUser& user, const std::string& table) {
    user.doubleClickRow("?BROWSE:1", 1).answerMessage(table, 1);
}
void insertByButton(ScriptedUser& user, const std::string& table) { user.click("?INSERT:3").answerMessage(table, 1); }
// The Insert key, pressed while the list window waits, asks for an insert without the button.
void insertByKey(ScriptedUser& user, const std::string& table) { user.press(ui::key::insert).answerMessage(table, 1); }

// One parameter set holds the list procedure and its window caption, the table to damage and the
// column dropped from it, and the presses tried in order after the damage.
struct Presses {
    const char* name;
    const char* window;
    void (*procedure)();
    const char* table;
    const char* lost;  // the column the table lost
    std::vector<Press> presses;
};

// Lets gtest print a parameter by its name field.
void PrintTo(const Presses& presses, std::ostream* out) { *out << presses.name; }

class PressAfterFailedOpen : public ::testing::TestWithParam<Presses> {
protected:
    // Each test gets a fresh folder with a user holding item and location rights, one location
    // with one area, and one active item stocked there, so the list has one row to press on.
    void SetUp() override {
        GLO.INIPATH = folder.path();
        // Writes 0 under ItemEntryWizard in KVSetup.ini in the test folder; the test stops at once
        // if the file cannot be written.
        ASSERT_TRUE(IniFile(folder.path() + "\\KVSetup.ini").write("Brentmoor Korvale", "ItemEntryWizard", "0"));
        insertRow(AccessUserFile, [] {
            USR.UserID = "ABC";
            USR.ItemRights = 1;
            USR.LocationRights = 1;
        });
        GLO.USERID = "ABC";
        addLocation("MAIN", "Main warehouse");
        addArea("MAIN", "A1", "Aisle one");
        insertRow(AccessINMaster, [] {
            INM.ItemID = "BOLT";
            INM.Description = "Hex bolt";
            INM.Active = 1;
        });
        addStock("BOLT", "MAIN", "A1", "12");
    }

    TempDataFolder folder;
    ListWatchingUser user{"?BROWSE:1"};
};

TEST_P(PressAfterFailedOpen, EachPressSaysSoOnceNamingTheFile) {
    const Presses& presses = GetParam();
    // Closing the connections before the column is dropped means the list window meets the damage
    // only through connections it opens itself.
    closeSessionConnections();
    runSql(folder, std::string("ALTER TABLE ") + presses.table + " DROP COLUMN " + presses.lost);
    user.in(presses.window);
    // The presses are only queued here; the scripted user plays them back each time the window
    // waits.
    for (Press press : presses.presses) press(user, presses.table);
    user.click("?CLOSE");
    // Cleared so the procedure starts with no request left over from setup or an earlier test.
    GLO.GLOBALREQUEST = 0;
    presses.procedure();
    user.expectDone();
    // One box per press. More boxes than presses means some press showed a second box, and fewer
    // means a press passed without a word.
    ASSERT_EQ(user.messages().size(), presses.presses.size()) << user.transcriptText();
    for (const ShownMessage& shown : user.messages()) EXPECT_THAT(shown.request.text, HasSubstr(presses.table));
    // The failed open must not empty the list: the one stocked row is still shown when the window
    // last waits.
    EXPECT_EQ(user.texts().size(), 1u) << "the list still shows its row, for the next press";
}

// Each instance is named by its parameter's name field.
INSTANTIATE_TEST_SUITE_P(Lists, PressAfterFailedOpen,
                         ::testing::Values(Presses{"LocationsChangeAfterAFailedChange",
                                                   "BrowseINLoc",
                                                   BrowseINLoc,
                                                   "INBin",
                                                   "Description",
                                                   {change, change}},
                                           Presses{"LocationsInsertAfterAFailedChange",
                                                   "BrowseINLoc",
                                                   BrowseINLoc,
                                                   "INBin",
                                                   "Description",
                                                   {change, insertByKey}},
                                           Presses{"LocationsEveryWayOfAskingAfterAFailedInsert",
                                                   "BrowseINLoc",
                                                   BrowseINLoc,
                                                   "INBin",
                                                   "Description",
                                                   {insertByButton, insertByKey, change, changeByDoubleClick}},
                                           Presses{"ItemsChangeAfterAFailedInsert",
                                                   "BrowseINMaster",
                                                   BrowseINMaster,
                                                   "INItem",
                                                   "QuantityCommitted",
                                                   {insertByButton, change, changeByDoubleClick}}),
                         [](const ::testing::TestParamInfo<Presses>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace krv::test
