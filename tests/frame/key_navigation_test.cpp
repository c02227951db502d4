/*
 * These tests check the key navigation class on the test NavForm, with a scripted user driving the
 * window and the form's log recording selected and accepted controls. Once navigation is
 * initialised, Enter and the arrow keys move focus or act according to the control type. Excluded
 * controls keep their own key meaning, and text controls take Enter as a line break. The alert
 * slots each control type gets from Init are checked directly. A form whose navigation is never
 * initialised keeps Enter for its default button.
 */
#include "frame/key_navigation_class.h"

#include <gtest/gtest.h>

#include "platform/runtime/ui/keys.h"
#include "tests/frame/nav_form.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
namespace key = ui::key;

TEST(KeyNavigation, EnterAndArrowsMoveByControlType) {
    test::ScriptedUser user;
    test::NavForm form;
    // In the log, Enter on ?Name gives Accepted then Selected ?City, and Down reaches ?Count. Up
    // there only changes the count, then Enter moves on to ?Lookup. Enter on the button logs
    // Accepted ?Lookup, Down selects ?Active, and Up from the check box returns to ?Lookup.
    user.in("NavForm")
        .type("?Name", "ab").press(key::enter)   // entry: Enter moves on, accepting the typed value
        .press(key::down)                        // entry: Down moves on
        .press(key::up)                          // spin box: Up still counts up
        .press(key::enter)                       // spin box: Enter moves on
        .press(key::enter)                       // button: Enter presses it
        .press(key::down)                        // button: Down moves on
        .press(key::up)                          // check box: Up moves back
        .close();
    form.run();
    EXPECT_EQ(form.log, (Lines{"Selected ?Name", "Accepted ?Name", "Selected ?City", "Selected ?Count",
                               "Accepted ?Count", "Selected ?Lookup", "Accepted ?Lookup", "Selected ?Active",
                               "Selected ?Lookup"}));
    EXPECT_EQ(form.name, "ab");
    EXPECT_EQ(form.count, 6);
    user.expectDone();
}

TEST(KeyNavigation, ExcludedControlsKeepTheirKeysAndTextGetsALineBreak) {
    test::ScriptedUser user;
    test::NavForm form;
    // Excluding the same control twice must still leave a single record, as the EXCLUDEDCONTROL
    // count checks below.
    form.navigation.AddExcludedControl(form.codeEntry);
    form.navigation.AddExcludedControl(form.codeEntry);
    user.in("NavForm")
        .type("?Notes", "line").press(key::enter)
        .type("?Code", "x").press(key::enter);   // Enter keeps its meaning: the default button
    form.run();
    EXPECT_EQ(form.notes, "line\r\n");
    EXPECT_EQ(form.code, "x");
    // Enter on the excluded ?Code reaches the default button, so the last event is Accepted ?OK,
    // and the control carries no Enter alert.
    EXPECT_EQ(form.log.back(), "Accepted ?OK");
    EXPECT_FALSE(form.window.control(form.codeEntry).alerts.isAlerted(key::enter));
    EXPECT_EQ(form.navigation.EXCLUDEDCONTROL->records(), 1u);
    user.expectDone();
}

TEST(KeyNavigation, AlertSlotsFollowTheControlType) {
    test::NavForm form;
    // The property is set before Init so that Init sees it; the notes text then gets the same
    // slots as an entry.
    form.window.setProperty(form.notesText, navigateTextProperty, "1");
    form.navigation.Init(form.window, 0);
    // Positions 251 to 255 are read as strings so that each control's whole row compares in a
    // single expectation.
    auto slotsOf = [](const test::NavForm& f, int control) {
        Lines keys;
        for (int position = 251; position <= 255; ++position)
            keys.push_back(std::to_string(f.window.control(control).alerts.at(position)));
        return keys;
    };
    auto slots = [&](int control) { return slotsOf(form, control); };
    EXPECT_EQ(slots(form.nameEntry), (Lines{"0", "0", "40", "13", "38"}));
    EXPECT_EQ(slots(form.lookupButton), (Lines{"0", "38", "40", "39", "37"}));
    EXPECT_EQ(slots(form.activeCheck), (Lines{"13", "38", "40", "39", "37"}));
    EXPECT_EQ(slots(form.countSpin), (Lines{"0", "0", "0", "13", "0"}));
    EXPECT_EQ(slots(form.rowsList), (Lines{"0", "0", "13", "39", "37"}));
    EXPECT_EQ(slots(form.notesText), (Lines{"0", "0", "40", "13", "38"}));
    EXPECT_EQ(form.navigation.INITED, 1);

    // With 1 as Init's second argument, the list keeps its third-slot value 13 but its last two
    // slots become 0.
    test::NavForm withFlag;
    withFlag.navigation.Init(withFlag.window, 1);
    EXPECT_EQ(slotsOf(withFlag, withFlag.rowsList), (Lines{"0", "0", "13", "0", "0"}));
}

TEST(KeyNavigation, ABrowseThatNeverInitialisesKeepsEnter) {
    test::ScriptedUser user;
    test::NavForm browse;
    // With navigation disabled, Init is never called, so Enter on ?Name accepts it and goes
    // straight to the default OK, and TakeEvent returns 0.
    browse.navigationEnabled = false;
    user.in("NavForm").type("?Name", "ab").press(key::enter);
    browse.run();
    EXPECT_EQ(browse.log, (Lines{"Selected ?Name", "Accepted ?Name", "Accepted ?OK"}));
    EXPECT_EQ(browse.navigation.TakeEvent(), 0);
    user.expectDone();
}

}  // namespace
}  // namespace krv
