/*
 * Tests FileDropClass and FileDropComboClass on a LocationChoice form whose drop list and combo
 * each read INLoc through their own view. Each test puts two locations in a temporary folder,
 * scripts the user and runs the form. Run(int) is the combo's update procedure: it records and
 * clears the global request, then inserts the INL buffer with description Added, or answers
 * Cancelled. TakeEvent copies the combo's items each time the combo's value is accepted.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/classlib/file_drop_class.h"
#include "platform/classlib/file_drop_combo_class.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/view_manager.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/browse_fixture.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// A form with a drop list and a combo over the locations; its procedure 1 adds the
// location typed into the combo.
class LocationChoice : public WindowManager {
public:
    using WindowManager::Run;

    ui::Window window{"Choose"};
    ViewManager dropView{INLoc}, comboView{INLoc};
    FileDropClass drop;
    FileDropComboClass combo;
    FixedString<10> chosen, typed;
    FixedString<60> description;
    int dropControl, comboControl;
    std::vector<Request> added;   // requests of procedure 1
    std::vector<std::vector<std::string>> comboItems;   // after each accepted combo value
    Response answer = Response::Completed;              // procedure 1's

    LocationChoice() {
        procedureName = "ChooseLocation";
        dropControl = window.add(ui::ControlType::DropList, "?Chosen");
        window.bind(dropControl, ui::bindVariable(chosen), "@s10");
        comboControl = window.add(ui::ControlType::DropCombo, "?Typed");
        window.bind(comboControl, ui::bindVariable(typed), "@s10");
        window.add(ui::ControlType::Button, "?OK", "OK");
    }

    Level Init() override {
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        RelateINLoc.Open();
        if (Level rc = AccessINLoc.UseFile(); rc != Level::Benign) return rc;
        setWindow(window);
        drop.Init(dropControl, dropView, "INL:LocationID", *this);
        drop.AddSortOrder(INL.KeyLocationID);
        // Pairs description with INL:Description, so a choice fills it too.
        drop.AddField(description, "INL:Description");
        combo.Init(comboControl, comboView, "INL:LocationID", *this);
        combo.AddSortOrder(INL.KeyLocationID);
        // A value typed into the combo that is not in the list calls Run(1).
        combo.askProcedure = 1;
        addItem(drop);
        addItem(combo);
        return Open();
    }

    Level Kill() override {
        Level rc = WindowManager::Kill();
        RelateINLoc.Close();
        return rc;
    }

    Level TakeEvent() override {
        Level rc = WindowManager::TakeEvent();
        // Only accepted values of the combo are copied.
        if (event().code == ui::EventCode::Accepted && event().control == comboControl) {
            std::vector<std::string> items;
            const ui::ListBox& list = window.list(comboControl);
            // List rows count from 1; field 0 is the location id.
            for (std::size_t row = 1; row <= list.rowCount(); ++row) items.push_back(list.field(row, 0));
            comboItems.push_back(items);
        }
        return rc;
    }

    Response Run(int number) override {
        added.push_back(requestOf(globalRequest()));
        // Cleared so the request does not carry over to later events.
        globalRequest() = toByte(Request::None);
        if (answer == Response::Cancelled) {
            // Cancelled: the global response is set and nothing is inserted.
            globalResponse() = toByte(answer);
            return answer;
        }
        if (number == 1) {   // the new location as the combo offers it
            // The buffer's LocationID already holds the typed value, as the SOUTH item added later
            // shows.
            INL.Description = "Added";
            EXPECT_EQ(AccessINLoc.Insert(), Level::Benign);
        }
        globalResponse() = toByte(Response::Completed);
        return Response::Completed;
    }
};

TEST(FileDrop, AChoiceFillsTheVariableThePairedFieldsAndTheBuffer) {
    test::TempDataFolder folder;
    test::addLocations({{"MAIN", "Main warehouse", "W"}, {"North", "North yard", "W"}});
    test::ScriptedUser user;
    LocationChoice form;
    form.chosen = "MAIN";
    user.in("ChooseLocation").choose("?Chosen", 2).close();
    form.Run();
    // Choice 2 of the list, MAIN then North, replaces the starting MAIN.
    EXPECT_EQ(form.chosen.clipped(), "North");
    EXPECT_EQ(form.description.clipped(), "North yard");
    // The buffer holds the chosen record.
    EXPECT_EQ(INL.LocationID.clipped(), "North");
}

TEST(FileDrop, AComboKeepsTypedValuesAndOffersNewOnesToItsUpdateProcedure) {
    test::TempDataFolder folder;
    test::addLocations({{"MAIN", "Main warehouse", "W"}, {"North", "North yard", "W"}});
    test::ScriptedUser user;
    LocationChoice form;
    user.in("ChooseLocation")
        .type("?Typed", "North").press(ui::key::tab)   // an item: nothing to add
        .type("?Typed", "SOUTH").press(ui::key::tab)   // new: procedure 1 adds it
        .close();
    form.Run();
    EXPECT_EQ(form.typed.clipped(), "SOUTH");
    // One request: North was already in the list, so only SOUTH reached procedure 1.
    EXPECT_EQ(form.added, (std::vector<Request>{Request::Insert}));
    ASSERT_EQ(form.comboItems.size(), 2u);
    EXPECT_EQ(form.comboItems[0], (std::vector<std::string>{"MAIN", "North"}));
    // The list is read again after the insert and now includes SOUTH.
    EXPECT_EQ(form.comboItems[1], (std::vector<std::string>{"MAIN", "North", "SOUTH"}));
    EXPECT_EQ(test::locationRows(), 3);
}

TEST(FileDrop, ANewValueWhoseUpdateProcedureIsCancelledGivesTheComboItsValueBack) {
    test::TempDataFolder folder;
    test::addLocations({{"MAIN", "Main warehouse", "W"}, {"North", "North yard", "W"}});
    LocationChoice form;
    form.answer = Response::Cancelled;
    form.typed = "North";
    int focusAfter = 0;
    std::string shownAfter;
    // Looks at the window before each wait for input.
    struct WatchingUser : test::ScriptedUser {  // sees the window once the new value is given up
        std::function<void(ui::Window&)> look;
        void awaitInput(ui::Window& window) override {
            look(window);
            ScriptedUser::awaitInput(window);
        }
    } user;
    user.look = [&](ui::Window& window) {
        // Nothing to see until procedure 1 has run.
        if (form.added.empty()) return;
        focusAfter = window.focus();
        shownAfter = clip(window.control(form.comboControl).text);
    };
    user.in("ChooseLocation").type("?Typed", "EAST").press(ui::key::tab).close();
    form.Run();
    EXPECT_EQ(form.added, (std::vector<Request>{Request::Insert}));
    // With the insert cancelled, the combo gets its earlier value back, keeps focus, and the file
    // still holds two rows.
    EXPECT_EQ(form.typed.clipped(), "North");
    EXPECT_EQ(shownAfter, "North");
    EXPECT_EQ(focusAfter, form.comboControl);
    EXPECT_EQ(test::locationRows(), 2);
}

}  // namespace
}  // namespace krv
