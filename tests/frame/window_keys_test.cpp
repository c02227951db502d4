/*
 * Tests for the key and mouse helpers of a browse window (ListKeys, LookupKeys, EditPopupHandler),
 * along with row striping, applyOpenMax and registerAutoEntry. KeysForm builds a small window and
 * runs its event loop. Each event is offered to the components listed in `components`. Any button
 * Accepted event that no component takes is recorded in `pressed`. Each test scripts the
 * ScriptedUser before calling `form.run()`, and that call plays the script through the window's
 * events.
 */
#include <gtest/gtest.h>

#include "frame/auto_entry_registration.h"
#include "frame/edit_popup_handler.h"
#include "frame/list_keys.h"
#include "frame/lookup_keys.h"
#include "frame/row_striping.h"
#include "frame/window_height.h"
#include "platform/classlib/window_component.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/list_rows.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

namespace key = ui::key;

// A browse-like window: an entry with its lookup button, a list, Insert and Change.
struct KeysForm {
    ui::Window window{"Keys Form"};
    ui::TextRows rows{{{"A1"}, {"A2"}}};
    // These are control numbers returned by `window.add`. They are used to look controls up again
    // and to wire the components.
    int itemEntry, lookupButton, list, insertButton, changeButton;
    std::vector<WindowComponent*> components;
    // Holds the useName of each button whose Accepted event reached the procedure untaken, in the
    // order the events arrived.
    std::vector<std::string> pressed;

    KeysForm() {
        window.procedureName = "KeysForm";
        itemEntry = window.add(ui::ControlType::Entry, "?Item");
        lookupButton = window.add(ui::ControlType::Button, "?CallLookup", "...");
        list = window.add(ui::ControlType::List, "?List");
        window.list(list).setFormat("40L(2)~Area~@s10@");
        window.list(list).bind(&rows);
        insertButton = window.add(ui::ControlType::Button, "?Insert", "&Insert");
        changeButton = window.add(ui::ControlType::Button, "?Change", "&Change");
        ui::Control& entry = window.control(itemEntry);
        entry.x = 0, entry.y = 0, entry.width = 80, entry.height = 12;
    }

    void run() {
        window.open();
        while (auto e = window.nextEvent()) {
            bool handled = false;
            // Because of the short-circuit `||`, once one component returns something other than
            // Benign, the later components never see that event. The order of `components`
            // therefore decides which one gets the first chance.
            for (WindowComponent* component : components) handled = handled || component->TakeEvent() != Level::Benign;
            // Only button Accepted events are recorded. Keys that a component turns into a button
            // press show up here as that button's name.
            if (!handled && e->code == ui::EventCode::Accepted && window.control(e->control).type == ui::ControlType::Button)
                pressed.push_back(window.control(e->control).useName);
        }
    }
};

TEST(WindowKeys, InsertDoubleClickAndF2PressTheirButtons) {
    test::ScriptedUser user;
    KeysForm form;
    ListKeys listKeys(form.window, form.list, form.insertButton, form.changeButton);
    LookupKeys lookups(form.window);
    lookups.add(form.itemEntry, form.lookupButton);
    form.components = {&listKeys, &lookups};
    // Traced against the expected list: F2 with the entry focused gives ?CallLookup, Insert gives
    // ?Insert, and a double-click on row 2 gives ?Change. F2 with the list focused adds nothing.
    user.in("KeysForm")
        .press(key::f2)                 // on the item entry: its lookup
        .press(key::insert)
        .doubleClickRow("?List", 2)
        .click("?List").press(key::f2)  // F2 elsewhere does nothing
        .close();
    form.run();
    EXPECT_EQ(form.pressed, (std::vector<std::string>{"?CallLookup", "?Insert", "?Change"}));
    user.expectDone();
}

// A lookup button that F2 presses is no Tab stop: what is typed after Tab goes to the control
// after it. The window's other buttons stay Tab stops.
TEST(WindowKeys, TabPassesOverALookupButtonThatF2PressesAndStopsAtTheOtherButtons) {
    test::ScriptedUser user;
    KeysForm form;
    LookupKeys lookups(form.window);
    lookups.add(form.itemEntry, form.lookupButton);
    form.components = {&lookups};
    std::vector<std::string> focused;
    // Runs through `meanwhile` after the preceding press, and records which control holds focus at
    // that moment.
    const auto focus = [&] { focused.push_back(form.window.control(form.window.focus()).useName); };
    // Tab from ?Item skips ?CallLookup and lands on ?List, then moves on to ?Insert. Two
    // Shift-Tabs step back through ?List to ?Item, again skipping the lookup button.
    user.in("KeysForm")
        .type("?Item", "BOLT")
        .press(key::tab)
        .meanwhile(focus)
        .press(key::tab)
        .meanwhile(focus)
        .press(key::shiftTab)
        .press(key::shiftTab)
        .meanwhile(focus)
        .close();
    form.run();
    user.expectDone();
    EXPECT_EQ(focused, (std::vector<std::string>{"?List", "?Insert", "?Item"}));
    // Typing, Tab and Shift-Tab press no button, so nothing reaches `pressed`.
    EXPECT_TRUE(form.pressed.empty());
}

TEST(WindowKeys, TheEditPopupHandlerTakesRightClicksThatItAnswers) {
    test::ScriptedUser user;
    // The clipboard is emptied first so that the check at the end reads what Cut wrote, not
    // something left from earlier.
    ui::setClipboard("");
    KeysForm form;
    EditPopupHandler editPopup(form.window);
    form.components = {&editPopup};
    // The Tab moves focus off ?Item before the right-click. The Cut still empties ?Item, which is
    // the control that was right-clicked.
    user.in("KeysForm").type("?Item", "BOLT").press(key::tab).rightClick("?Item").answerPopup("Cut")
        .in("KeysForm").close();
    form.run();
    EXPECT_EQ(form.window.control(form.itemEntry).text, "");
    EXPECT_EQ(ui::clipboard(), "BOLT");
    user.expectDone();
}

TEST(WindowKeys, RowsAreStripedByPosition) {
    // Odd positions leave all four colours at -1. Even positions set only the second colour.
    EXPECT_EQ(RowStriping(1), (RowColours{-1, -1, -1, -1}));
    EXPECT_EQ(RowStriping(2), (RowColours{-1, static_cast<std::int32_t>(0x8000000F), -1, -1}));
    // Position 3 matches position 1, so the stripe repeats every two rows.
    EXPECT_EQ(RowStriping(3), RowStriping(1));
}

TEST(WindowKeys, OpenMaxGrowsWindowsWithLongEnoughLists) {
    ui::Window window;
    window.height = 200;
    GLO.OPENMAX = 0;
    GLO.MAXHEIGHT = 480;
    // While OPENMAX is 0 the window is not grown.
    EXPECT_FALSE(applyOpenMax(window));
    GLO.OPENMAX = 1;
    // With OPENMAX on, 16 rows is not enough and the height stays 200. 17 rows grows the window to
    // MAXHEIGHT, 480.
    EXPECT_FALSE(applyOpenMax(window, 16));
    EXPECT_EQ(window.height, 200);
    EXPECT_TRUE(applyOpenMax(window, 17));
    EXPECT_EQ(window.height, 480);
    // OPENMAX is a global, so it is switched back off for the tests that run after this one.
    GLO.OPENMAX = 0;
}

TEST(WindowKeys, AutoEntryRegistersTheEntriesUnderTheProcedure) {
    EasyAutoEntryClass autoEntry;
    // The section becomes the procedure name, and the controls are registered in the order they
    // are given.
    registerAutoEntry(autoEntry, "BrowseINLoc", {"?LocationLocator", "?INL:Description"});
    EXPECT_EQ(autoEntry.section(), "BrowseINLoc");
    EXPECT_EQ(autoEntry.registeredControls(), (std::vector<std::string>{"?LocationLocator", "?INL:Description"}));
}

}  // namespace
}  // namespace krv
