/*
 * Tests edit-in-place on a list of areas (INBin rows) limited to the location held in the INL
 * buffer. AreaList wires a BrowseEIPManager subclass with two entry editors to the list; the
 * subclass logs each action and fills a new row's location. The fixture stores four areas in two
 * locations and sets INL to MAIN, so only the three MAIN rows are listed. Each test scripts clicks
 * and keys, runs the window, then checks the stored rows, the editor's position, its actions and
 * the reported warnings. The last test checks a drop-list editor alone, with no browse.
 */
#include <gtest/gtest.h>

#include "platform/classlib/browse_class.h"
#include "platform/classlib/browse_eip_manager.h"
#include "platform/classlib/edit_drop_list_class.h"
#include "platform/classlib/edit_entry_class.h"
#include "platform/classlib/error_class.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/view_manager.h"
#include "platform/classlib/window_manager.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/property.h"
#include "platform/runtime/ui/queue_rows.h"
#include "records/file_managers.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// One listed area: the Area and Description columns.
struct AreaRow {
    FixedString<10> binId;
    FixedString<60> description;
};

// The areas of the location in the INL buffer, edited in place.
class AreaList : public WindowManager {
public:
    // actions keeps each action handed to BeforeAction, in order; PrimeRecord lets the base prime
    // the buffer, then copies INL's location so an inserted area lands in the listed location.
    class Editing : public BrowseEIPManager {
    public:
        std::vector<int> actions;
        void BeforeAction(int action) override { actions.push_back(action); }
        Level PrimeRecord() override {
            BrowseEIPManager::PrimeRecord();
            INBN.LocationID = INL.LocationID;
            return Level::Benign;
        }
    };

    ui::Window window{"Areas"};
    Queue<AreaRow> queue;
    BrowseQueue<AreaRow> rows{queue, {ui::field(&AreaRow::binId), ui::field(&AreaRow::description)}};
    ViewManager view{INBin};
    BrowseClass browse;
    Editing eip;
    EditEntryClass binId, description;
    int list, insertButton, changeButton, deleteButton, otherEntry;
    // A second entry outside the list, so focus can leave the edited row.
    FixedString<10> other;
    std::function<void(const ui::Event&)> afterEvent;

    AreaList() {
        procedureName = "Areas";
        list = window.add(ui::ControlType::List, "?LIST");
        window.list(list).setFormat("40L(2)|M~Area~@s10@180L(2)|M~Description~@s60@");
        insertButton = window.add(ui::ControlType::Button, "?INSERT", "&Insert");
        changeButton = window.add(ui::ControlType::Button, "?CHANGE", "&Change");
        deleteButton = window.add(ui::ControlType::Button, "?DELETE", "&Delete");
        otherEntry = window.add(ui::ControlType::Entry, "?Other");
        window.bind(otherEntry, ui::bindVariable(other), "@s10");
    }

    Level Init() override {
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        RelateINBin.Open();
        if (Level rc = AccessINBin.UseFile(); rc != Level::Benign) return rc;
        setWindow(window);
        browse.Init(list, rows, view, *this);
        rows.assign(&AreaRow::binId, INBN.BinID);
        rows.assign(&AreaRow::description, INBN.Description);
        browse.AddSortOrder(INBN.KeyLocationID);
        // Limits the view to areas whose LocationID equals INL:LocationID, so YARD A1 stays out
        // while INL holds MAIN.
        view.AddRange("INBN:LocationID", INLoc, "INL:LocationID");
        eip.Init(browse, RelateINBin);
        // Column 1 editor: upper turns typed d4 into D4, and required raises FieldRequired when
        // its row is completed blank.
        binId.Init(1, INBN.BinID, "@s10");
        binId.required = true;
        binId.upper = true;
        eip.AddEditor(binId);
        description.Init(2, INBN.Description, "@s60");
        eip.AddEditor(description);
        // Arrows save the row and stay editing in the same column of the next or previous row; tab
        // also stays editing, so going past the last column lands on the next row's first column.
        eip.arrowAction = EIPAction::Remain | EIPAction::RetainColumn;
        eip.tabAction = EIPAction::Remain;
        eip.insertControl = insertButton;
        eip.changeControl = changeButton;
        eip.deleteControl = deleteButton;
        addItem(eip);
        addItem(browse);
        return Open();
    }

    Level Kill() override {
        Level rc = WindowManager::Kill();
        RelateINBin.Close();
        return rc;
    }

    Level TakeEvent() override {
        Level rc = WindowManager::TakeEvent();
        if (afterEvent) afterEvent(event());
        return rc;
    }
};

// A failed ASSERT returns from this helper only, so SetUp goes on with the next area.
void addArea(const char* location, const char* bin, const char* description) {
    AccessINBin.PrimeRecord();
    INBN.LocationID = location;
    INBN.BinID = bin;
    INBN.Description = description;
    ASSERT_EQ(AccessINBin.Insert(), Level::Benign);
}

// location, area, description of every INBin row, in key order.
std::vector<std::string> storedAreas() {
    std::vector<std::string> out;
    // EXPECT rather than ASSERT, so a failed start still reads on and the test reports both.
    EXPECT_TRUE(AccessINBin.SetKeyStart(INBN.KeyLocationID).found());
    // Reads forward in LocationID key order until no row is left.
    while (AccessINBin.TryNext().found())
        out.push_back(INBN.LocationID.clipped() + " " + INBN.BinID.clipped() + " " + INBN.Description.clipped());
    return out;
}

class EditInPlace : public ::testing::Test {
protected:
    void SetUp() override {
        AccessINBin.Open();
        addArea("MAIN", "A1", "Aisle one");
        addArea("MAIN", "B2", "Bay two");
        addArea("MAIN", "C3", "Cage");
        addArea("YARD", "A1", "Yard aisle");
        // The value the view's range compares against, so the list holds MAIN's areas only.
        INL.LocationID = "MAIN";
    }
    // Closes the INBin opened in SetUp.
    void TearDown() override { AccessINBin.Close(); }

    // Members are built before SetUp runs, so the temporary data folder is in place when SetUp
    // opens INBin.
    test::TempDataFolder folder;
    test::ScriptedUser user;
    test::ReportedWarnings warnings;
    AreaList areas;
};

TEST_F(EditInPlace, ArrowsSaveTheRowAndGoOnInTheSameColumnOfTheNextRow) {
    std::vector<std::string> where;   // row and column being edited after each key
    areas.afterEvent = [&](const ui::Event& e) {
        // Logged on key presses only: the typing adds no entries.
        if (e.code == ui::EventCode::AlertKey)
            where.push_back(std::to_string(areas.eip.editRow()) + ":" + std::to_string(areas.eip.editColumn()) +
                            (areas.eip.editing() ? "" : " done"));
    };
    user.in("Areas")
        .doubleClickRow("?LIST", 1, 2)   // edits the description of A1
        .type("?EIP:2", "Aisle 1")
        .press(ui::key::down)
        .type("?EIP:2", "Bay 2")
        .press(ui::key::up)              // back up: B2 is saved on the way
        .press(ui::key::tab)             // past the last column: saved, on to the next row's first column
        .press(ui::key::esc)
        .close();
    // Clears any request left in the global, so the run starts with none.
    globalRequest() = 0;
    areas.Run();
    // One entry per key: down goes to 2:2, up back to 1:2, tab past column 2 to 2:1, and esc ends
    // editing at column 0.
    EXPECT_EQ(where, (std::vector<std::string>{"2:2", "1:2", "2:1", "2:0 done"}));
    EXPECT_EQ(areas.eip.actions, (std::vector<int>{EIPAction::NextRecord, EIPAction::PreviousRecord,
                                                   EIPAction::Forward, EIPAction::Cancel}));
    // Both edited rows were saved by the moves; C3 and the YARD row are untouched.
    EXPECT_EQ(storedAreas(), (std::vector<std::string>{"MAIN A1 Aisle 1", "MAIN B2 Bay 2", "MAIN C3 Cage",
                                                       "YARD A1 Yard aisle"}));
    EXPECT_TRUE(warnings.all().empty());
}

TEST_F(EditInPlace, ARequiredEditorLeftBlankRefusesTheRowUntilItIsFilled) {
    std::vector<int> focusAfterEnter;
    std::vector<std::vector<std::string>> listed;
    areas.afterEvent = [&](const ui::Event& e) {
        if (e.code != ui::EventCode::AlertKey) return;
        // Recorded after each Enter, with the ids the list shows at that moment.
        focusAfterEnter.push_back(areas.window.focus());
        std::vector<std::string> ids;
        for (const AreaRow& row : areas.queue.rows()) ids.push_back(row.binId.clipped());
        listed.push_back(ids);
    };
    user.in("Areas")
        .click("?INSERT")
        .type("?EIP:2", "Dock")
        .press(ui::key::enter)           // no area id: refused
        .type("?EIP:1", "d4")
        .press(ui::key::enter)
        .close();
    globalRequest() = 0;
    areas.Run();
    // Exactly one warning, from the first Enter; the second passes.
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::FieldRequired);
    EXPECT_EQ(warnings.all()[0].text1, "Area");
    ASSERT_EQ(focusAfterEnter.size(), 2u);
    // The refused row keeps editing, with focus sent back to the blank area editor.
    EXPECT_EQ(focusAfterEnter[0], areas.binId.control());   // back to the blank editor
    // After the second Enter the list shows the new row as D4, in key order after C3.
    EXPECT_EQ(listed[1], (std::vector<std::string>{"A1", "B2", "C3", "D4"}));
    EXPECT_EQ(storedAreas(), (std::vector<std::string>{"MAIN A1 Aisle one", "MAIN B2 Bay two", "MAIN C3 Cage",
                                                       "MAIN D4 Dock", "YARD A1 Yard aisle"}));
}

TEST_F(EditInPlace, LeavingTheEditorsCompletesTheRowAndDeleteAsksFirst) {
    warnings.answer = ui::button::ok;   // the confirmation
    user.in("Areas")
        .clickRow("?LIST", 3)
        .click("?CHANGE")
        .type("?EIP:1", "c4")
        .click("?Other")                 // focus leaves the row: it is written
        .clickRow("?LIST", 1)
        .click("?DELETE")
        .close();
    globalRequest() = 0;
    areas.Run();
    // C3 was written as C4 when focus left for ?Other, and A1 was deleted once the prompt was
    // answered OK.
    EXPECT_EQ(storedAreas(), (std::vector<std::string>{"MAIN B2 Bay two", "MAIN C4 Cage", "YARD A1 Yard aisle"}));
}

TEST_F(EditInPlace, TheDeleteKeyOnTheListDeletesTheHighlightedRowAfterAsking) {
    warnings.answer = ui::button::ok;  // the confirmation
    // Row 2 of the list is B2.
    user.in("Areas").clickRow("?LIST", 2).press(ui::key::del).close();
    globalRequest() = 0;
    areas.Run();
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::ConfirmDelete);
    EXPECT_EQ(storedAreas(), (std::vector<std::string>{"MAIN A1 Aisle one", "MAIN C3 Cage", "YARD A1 Yard aisle"}));
}

TEST_F(EditInPlace, AButtonClickedWhileARowIsEditedCompletesTheRowAndIsPressed) {
    user.in("Areas")
        .clickRow("?LIST", 3)
        .click("?CHANGE")
        .type("?EIP:1", "c4")
        .click("?INSERT")                // writes the row, then starts a new one
        .type("?EIP:1", "d5")
        .press(ui::key::tab)
        .type("?EIP:2", "Dock")
        .press(ui::key::enter)
        .close();
    globalRequest() = 0;
    areas.Run();
    // C3 was saved as C4 before Insert began a new row; D5 Dock got MAIN from
    // Editing::PrimeRecord.
    EXPECT_EQ(storedAreas(), (std::vector<std::string>{"MAIN A1 Aisle one", "MAIN B2 Bay two", "MAIN C4 Cage",
                                                       "MAIN D5 Dock", "YARD A1 Yard aisle"}));
}

TEST_F(EditInPlace, APromptedKeyAsksAndNoDropsTheChanges) {
    warnings.answer = ui::button::no;
    bool editingAfter = true;
    areas.afterEvent = [&](const ui::Event& e) {
        // Set when the window opens, after Init gave arrowAction its value, so Prompted is the one
        // in force.
        if (e.code == ui::EventCode::OpenWindow) areas.eip.arrowAction = EIPAction::Prompted;
        if (e.code == ui::EventCode::AlertKey) editingAfter = areas.eip.editing();
    };
    user.in("Areas").doubleClickRow("?LIST", 1, 2).type("?EIP:2", "Changed").press(ui::key::down).close();
    globalRequest() = 0;
    areas.Run();
    ASSERT_EQ(warnings.all().size(), 1u);
    // The down arrow asked whether to save; answering no dropped the change and ended editing.
    EXPECT_EQ(warnings.all()[0].number, Msg::SaveRecord);
    EXPECT_FALSE(editingAfter);
    EXPECT_EQ(storedAreas().front(), "MAIN A1 Aisle one");
}

TEST(EditDropList, OffersItsItemsOverTheCellAndShowsTheFieldsValue) {
    ui::Window window("Areas");
    FixedString<10> kind("Bay");
    EditDropListClass editor;
    editor.Init(2, kind, "@s10");
    editor.items = "Aisle|Bay|Cage";
    editor.CreateControl(window);
    const ui::Control& c = window.control(editor.control());
    EXPECT_EQ(c.type, ui::ControlType::DropList);
    // The use name carries the column number given to Init.
    EXPECT_EQ(c.useName, "?EIP:2");
    // Created hidden; only Show makes it appear over the cell.
    EXPECT_TRUE(c.hide);
    EXPECT_EQ(window.property(editor.control(), ui::prop::from), "Aisle|Bay|Cage");
    // Only x of the position is checked; the shown text is the field's current value.
    editor.Show(window, 40, 20, 180);
    EXPECT_FALSE(c.hide);
    EXPECT_EQ(clip(c.text), "Bay");
    EXPECT_EQ(c.x, 40);
    // One row per pipe-separated item.
    EXPECT_EQ(window.list(editor.control()).rowCount(), 3u);
}

}  // namespace
}  // namespace krv
