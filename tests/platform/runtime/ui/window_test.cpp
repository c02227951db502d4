#include <gtest/gtest.h>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/property.h"
#include "tests/platform/runtime/ui/demo_form.h"
#include "tests/support/scripted_user.h"

namespace krv::ui {
namespace {

using demo::DemoForm;
using Lines = std::vector<std::string>;

TEST(WindowFocus, TabAndShiftTabSkipHiddenDisabledAndOtherTabs) {
    test::ScriptedUser user;
    DemoForm form;
    // A sheet with two tabs: the entry on the tab not shown is skipped as well.
    int sheet = form.window.add(ControlType::Sheet, "?Sheet");
    int tab1 = form.window.add(ControlType::Tab, "?Tab1", "&General", sheet);
    int tab2 = form.window.add(ControlType::Tab, "?Tab2", "&Prices", sheet);
    form.window.add(ControlType::Entry, "?OnTab1", "", tab1);
    form.window.add(ControlType::Entry, "?OnTab2", "", tab2);
    int group = form.window.add(ControlType::Group, "?Group", "", tab1);
    form.window.add(ControlType::Entry, "?InGroup", "", group);
    form.window.control(group).disable = true;
    user.in("DemoForm")
        .press(key::tab).press(key::tab).press(key::tab).press(key::tab).press(key::tab).press(key::tab)
        .press(key::tab).press(key::tab).press(key::shiftTab).press(key::shiftTab)
        .chooseTab("?Tab2").press(key::tab).close();
    form.run();
    EXPECT_EQ(form.only("Selected"),
              (Lines{"Selected ?Name", "Selected ?City", "Selected ?Quantity", "Selected ?Active", "Selected ?Notes",
                     "Selected ?OK", "Selected ?Cancel", "Selected ?OnTab1", "Selected ?Name", "Selected ?OnTab1",
                     "Selected ?Cancel", "Selected ?OnTab2"}));
    EXPECT_EQ(form.only("NewSelection"), Lines{"NewSelection ?Sheet"});
    user.expectDone();
}

// An option group is one Tab stop, as on the desktop: Tab and Shift+Tab enter it at its
// selected button (its first when none is selected) and leave it for the next control; the
// arrow keys move within it, round, selecting as they go.
TEST(WindowFocus, AnOptionGroupIsOneTabStopAndTheArrowsMoveWithinIt) {
    test::ScriptedUser user;
    DemoForm form;
    FixedString<1> mode{"R"};
    FixedString<1> size;
    auto group = [&form](const char* useName, auto& variable,
                         const std::vector<std::pair<const char*, const char*>>& radios) {
        const int option = form.window.add(ControlType::Option, useName);
        form.window.bind(option, bindVariable(variable));
        for (const auto& [radioName, value] : radios)
            form.window.control(form.window.add(ControlType::Radio, radioName, "", option)).radioValue = value;
    };
    group("?Mode", mode, {{"?Add", "A"}, {"?Remove", "R"}, {"?Move", "M"}});
    form.window.add(ControlType::Entry, "?After");
    group("?Size", size, {{"?Small", "S"}, {"?Large", "L"}});
    user.in("DemoForm")
        .focusOn("?Cancel")
        .press(key::tab)
        .press(key::tab)
        .press(key::shiftTab)
        .press(key::down)
        .press(key::down)
        .press(key::up)
        .press(key::shiftTab)
        .press(key::tab)
        .press(key::right)
        .press(key::left)
        .press(key::tab)
        .press(key::tab)
        .press(key::tab)
        .close();
    form.run();
    user.expectDone();
    EXPECT_EQ(form.only("Selected"),
              (Lines{"Selected ?Name", "Selected ?Cancel", "Selected ?Remove", "Selected ?After", "Selected ?Remove",
                     "Selected ?Move", "Selected ?Add", "Selected ?Move", "Selected ?Cancel", "Selected ?Move",
                     "Selected ?Add", "Selected ?Move", "Selected ?After", "Selected ?Small", "Selected ?Name"}));
    EXPECT_EQ(form.only("Accepted ?"),
              (Lines{"Accepted ?Move", "Accepted ?Add", "Accepted ?Move", "Accepted ?Add", "Accepted ?Move"}));
    EXPECT_EQ(mode, "M");
    EXPECT_TRUE(size.blank());  // entered by Tab, nothing chosen
}

// A control marked to be skipped (a lookup button) is no Tab stop either way, nor where the
// window opens; its access key and a click still press it (the click takes the focus there),
// and what is typed after Tab goes to the entry after it.
TEST(WindowFocus, ASkippedButtonIsNoTabStopButItsKeyAndAClickPressIt) {
    test::ScriptedUser user;
    DemoForm form;
    const int first = form.window.add(ControlType::Button, "?FindFirst", "&Find");
    form.window.add(ControlType::Entry, "?Item");
    const int find = form.window.add(ControlType::Button, "?FindItem", "F&ind");
    form.window.add(ControlType::Entry, "?Location");
    form.window.setProperty(find, prop::skip, "1");
    form.window.setProperty(first, prop::skip, "1");
    EXPECT_EQ(form.window.property(find, prop::skip), "1");
    form.window.control(form.nameEntry).skip = true;  // the window opens on the control after it
    user.in("DemoForm")
        .focusOn("?Cancel")
        .press(key::tab)
        .type("?Item", "BOLT")
        .press(key::tab)
        .press('5')
        .press(key::shiftTab)
        .press(key::shiftTab)
        .press(key::shiftTab)
        .press('I' | key::alt)
        .click("?FindFirst")
        .close();
    form.run();
    user.expectDone();
    EXPECT_EQ(form.only("Selected"),
              (Lines{"Selected ?City", "Selected ?Cancel", "Selected ?Item", "Selected ?Location", "Selected ?Item",
                     "Selected ?Cancel", "Selected ?OK", "Selected ?FindFirst"}));
    EXPECT_EQ(form.window.control(form.window.number("?Location")).text, "5");
    EXPECT_EQ(form.only("Accepted ?Find"), (Lines{"Accepted ?FindItem", "Accepted ?FindFirst"}));
}

TEST(WindowSheets, AWizardSheetsTabsAreSteppedByTheWindowNotChosenByThePerson) {
    test::ScriptedUser user;
    DemoForm form;
    int sheet = form.window.add(ControlType::Sheet, "?Sheet");
    form.window.add(ControlType::Tab, "?Tab1", "&General", sheet);
    form.window.add(ControlType::Tab, "?Tab2", "&Prices", sheet);
    form.window.control(sheet).wizard = true;
    user.in("DemoForm").chooseTab("?Tab2").close();
    form.run();
    EXPECT_EQ(form.window.control(sheet).sheetSelected, 1);
    EXPECT_TRUE(form.only("NewSelection").empty());
    EXPECT_TRUE(form.window.snapshot().controls[static_cast<std::size_t>(sheet - 1)].wizard);
}

// A control that a handler selects on a tab not shown brings its tabs forward, as the person
// would choose them, and the keys typed next go into it; a hidden control changes no tab.
TEST(WindowSheets, SelectingAControlOnATabNotShownChoosesItsTabs) {
    struct Case {
        const char* shownFirst;  // the tab the person is on when OK selects
        const char* selected;
        int outer, inner;  // the tabs then shown
        const char* focus;
        const char* typed;  // the text the control then holds
    };
    const Case cases[] = {
        {"?Tab1", "?OnInner2", 2, 2, "?OnInner2", "X"},
        {"?Tab2", "?OnTab1", 1, 1, "?OnTab1", "X"},
        {"?Tab1", "?HiddenOnTab2", 1, 1, "?OK", ""},
    };
    for (const Case& c : cases) {
        test::ScriptedUser user;
        DemoForm form;
        int sheet = form.window.add(ControlType::Sheet, "?Sheet");
        int tab1 = form.window.add(ControlType::Tab, "?Tab1", "&General", sheet);
        int tab2 = form.window.add(ControlType::Tab, "?Tab2", "&Prices", sheet);
        form.window.add(ControlType::Entry, "?OnTab1", "", tab1);
        form.window.control(form.window.add(ControlType::Entry, "?HiddenOnTab2", "", tab2)).hide = true;
        int inner = form.window.add(ControlType::Sheet, "?Inner", "", tab2);
        form.window.add(ControlType::Tab, "?Inner1", "&Levels", inner);
        int inner2 = form.window.add(ControlType::Tab, "?Inner2", "&Vendors", inner);
        form.window.add(ControlType::Entry, "?OnInner2", "", inner2);
        const int target = form.window.number(c.selected);
        form.onEvent = [&](const Event& e) {
            if (e.code != EventCode::Accepted || e.control != form.ok) return false;
            form.window.select(target);
            return true;
        };
        user.in("DemoForm").chooseTab(c.shownFirst).click("?OK").press('X' | key::shift).close();
        form.run();
        EXPECT_EQ(form.window.control(sheet).sheetSelected, c.outer) << c.selected;
        EXPECT_EQ(form.window.control(inner).sheetSelected, c.inner) << c.selected;
        EXPECT_EQ(form.window.control(form.window.focus()).useName, c.focus) << c.selected;
        EXPECT_EQ(form.window.control(target).text, c.typed) << c.selected;
    }
}

// Discarding the waiting keys drops the keys the window has not handled yet, not the rest of
// the input, and its view tells the front end up to which input keys typed ahead are dropped.
TEST(WindowKeys, DiscardedKeysAreNotHandledAndTheViewTellsUpToWhichInput) {
    test::ScriptedUser user;
    DemoForm form;
    UserAction key;
    key.key = 'A' | key::shift;
    UserAction typed;
    typed.kind = UserAction::Kind::Type;
    typed.control = form.cityEntry;
    typed.text = "Rome";
    form.window.input(key);
    form.window.input(typed);
    Desktop::current().inputTaken = 3;
    Desktop::current().add(&form.window);
    discardWaitingKeys();
    Desktop::current().remove(&form.window);
    user.in("DemoForm").close();
    form.run();
    EXPECT_EQ(form.window.snapshot().keysDiscarded, 3u);
    Desktop::current().inputTaken = Desktop::current().keysDiscarded = 0;
    EXPECT_EQ(form.window.control(form.nameEntry).text, "");
    EXPECT_EQ(form.window.control(form.cityEntry).text, "Rome");
}

TEST(WindowKeys, EnterPressesTheButtonWithTheFocusOrTheDefaultButton) {
    test::ScriptedUser user;
    DemoForm form;
    form.onEvent = [&](const Event& e) { return e.code == EventCode::Accepted && e.control == form.ok; };
    user.in("DemoForm").press(key::shiftTab).press(key::enter);   // from the first control back to the last
    form.run();
    EXPECT_EQ(form.only("Accepted"), Lines{"Accepted ?Cancel"});

    DemoForm second;
    second.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control == second.ok) second.window.close();
        return false;
    };
    user.in("DemoForm").type("?City", "Rome").press(key::enter);
    second.run();
    // The typed entry is accepted before the default button is pressed.
    EXPECT_EQ(second.only("Accepted"), (Lines{"Accepted ?City", "Accepted ?OK"}));
    EXPECT_EQ(second.city, "Rome");
}

TEST(WindowKeys, AlertedKeyRaisesPreAlertThenAlertAndIsNotTyped) {
    test::ScriptedUser user;
    DemoForm form;
    form.window.control(form.nameEntry).alerts.alert(key::down, 253);
    form.window.alerts.alert('X' | key::shift);   // alerted on the whole window
    form.onEvent = [&](const Event& e) {
        // A pre-alert handler may ask for the ordinary action: then the key types.
        if (e.code == EventCode::PreAlertKey && e.key == ('X' | key::shift) && form.window.control(form.nameEntry).text == "ab")
            form.window.allowDefault();
        return false;
    };
    user.in("DemoForm")
        .type("?Name", "ab").press(key::down).press('X' | key::shift).press(key::tab).press(key::shiftTab)
        .press('X' | key::shift).press(key::tab).close();
    form.run();
    EXPECT_EQ(form.only("PreAlertKey").size(), 3u);
    EXPECT_EQ(form.only("AlertKey"), (Lines{"AlertKey ?Name 40", "AlertKey ?Name 344"}));
    // Down stayed on ?Name (its Tab action did not happen); the first Shift+X typed.
    EXPECT_EQ(form.name, "abX");
    EXPECT_EQ(form.window.control(form.nameEntry).alerts.at(253), key::down);
}

TEST(WindowInput, UpperCaseAndCapitaliseModesChangeTypedLetters) {
    test::ScriptedUser user;
    DemoForm form;
    form.window.control(form.nameEntry).upper = true;
    form.window.control(form.cityEntry).capitalise = true;
    user.in("DemoForm").type("?Name", "mixed Case").type("?City", "new york city").press(key::tab).close();
    form.run();
    EXPECT_EQ(form.name, "MIXED CASE");
    EXPECT_EQ(form.city, "New York City");
}

TEST(WindowInput, AcceptedOnlyForTouchedControlsAndRejectedTextKeepsTheFocus) {
    test::ScriptedUser user;
    DemoForm form;
    form.quantity = Decimal(7);
    Decimal whenRejected;
    form.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Rejected) whenRejected = form.quantity;
        return false;
    };
    user.in("DemoForm")
        .press(key::tab).press(key::tab)          // ?City and ?Quantity untouched
        .type("?Quantity", "12x").press(key::tab)  // not a number: rejected, focus stays
        .type("?Quantity", "12.5").press(key::tab)
        .press(key::space)                         // toggles ?Active
        .close();
    form.run();
    EXPECT_EQ(form.only("Accepted"), (Lines{"Accepted ?Quantity", "Accepted ?Active"}));
    EXPECT_EQ(form.only("Rejected"), Lines{"Rejected ?Quantity"});
    EXPECT_EQ(whenRejected, Decimal(7));   // the typed text was kept in the entry, the variable untouched
    EXPECT_EQ(form.quantity, Decimal::fromText("12.5"));
    EXPECT_EQ(form.active, 1);
}

// A click into an entry moves the focus there at once: the entry left is accepted and the
// one clicked into is selected with its text as it stands; a click into the entry that has
// the focus changes nothing.
TEST(WindowInput, AClickIntoAnEntryMovesTheFocusAndKeepsItsText) {
    test::ScriptedUser user;
    DemoForm form;
    form.city = "Springfield";
    user.in("DemoForm").type("?Name", "Ann").focusOn("?City").focusOn("?City").close();
    form.run();
    EXPECT_EQ(form.only("Accepted"), Lines{"Accepted ?Name"});
    EXPECT_EQ(form.only("Selected"), (Lines{"Selected ?Name", "Selected ?City"}));
    EXPECT_EQ(form.window.control(form.cityEntry).text.substr(0, 11), "Springfield");
    EXPECT_EQ(form.city.clipped(), "Springfield");
}

TEST(WindowAcceptAll, PassAcceptsInOrderWithTheFlagAndEndsInCompleted) {
    test::ScriptedUser user;
    DemoForm form;
    std::vector<bool> flags;
    form.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control != form.ok) flags.push_back(form.window.acceptingAll());
        return false;
    };
    user.in("DemoForm").type("?Name", "Anna").click("?OK");
    form.run();
    EXPECT_EQ(form.only("Accepted"), (Lines{"Accepted ?Name", "Accepted ?OK", "Accepted ?Name", "Accepted ?City",
                                            "Accepted ?Quantity", "Accepted ?Active", "Accepted ?Notes"}));
    EXPECT_EQ(flags, (std::vector<bool>{false, true, true, true, true, true}));
    EXPECT_TRUE(form.completed);
    EXPECT_FALSE(form.window.acceptingAll());
}

TEST(WindowAcceptAll, PassStopsWhereAHandlerSelectsAControlOrARequiredControlIsBlank) {
    test::ScriptedUser user;
    DemoForm form;
    form.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control == form.cityEntry && form.city.blank()) {
            form.window.select(form.cityEntry);
            return true;
        }
        return false;
    };
    form.window.control(form.notesText).required = true;
    user.in("DemoForm")
        .click("?OK")                     // stops at ?City, whose handler selects it
        .type("?City", "Oslo").click("?OK")  // stops at the required, blank ?Notes
        .type("?Notes", "fragile").click("?OK");
    form.run();
    Lines accepted = form.only("Accepted");
    EXPECT_EQ(accepted, (Lines{"Accepted ?OK", "Accepted ?Name", "Accepted ?City",
                               "Accepted ?City", "Accepted ?OK", "Accepted ?Name", "Accepted ?City", "Accepted ?Quantity",
                               "Accepted ?Active",
                               "Accepted ?Notes", "Accepted ?OK", "Accepted ?Name", "Accepted ?City", "Accepted ?Quantity",
                               "Accepted ?Active", "Accepted ?Notes"}));
    EXPECT_EQ(form.only("Completed").size(), 1u);
    EXPECT_EQ(form.notes, "fragile");
}

TEST(WindowKeys, SpaceUpDownShiftEnterEscAndF1HaveTheirDefaultActions) {
    test::ScriptedUser user;
    DemoForm form;
    int spin = form.window.add(ControlType::Spin, "?Count");
    long count = 5;
    form.window.bind(spin, bindVariable(count), "@n3");
    form.window.control(spin).rangeHigh = 6;
    user.in("DemoForm")
        .click("?Active").press(key::space)                 // on and off again
        .type("?Notes", "line one").press(key::shiftEnter).press('T' | key::shift).press('W').press('O')
        .click("?Count").press(key::up).press(key::up).press(key::up).press(key::tab)
        .press(key::f1).press(key::esc);
    form.run();
    EXPECT_EQ(form.active, 0);
    EXPECT_EQ(form.notes, "line one\r\nTwo");
    EXPECT_EQ(count, 6);   // held by the spin box's range
    EXPECT_NE(user.transcriptText().find("help html/IN_Demo.htm"), std::string::npos);
    EXPECT_EQ(form.only("CloseWindow").size(), 1u);
}

TEST(WindowKeys, AltWithAnAccessLetterPressesItsButtonOrGoesToThePromptsField) {
    test::ScriptedUser user;
    DemoForm form;
    int hiddenButton = form.window.add(ControlType::Button, "?Hidden2", "&Zap");
    form.window.control(hiddenButton).hide = true;
    form.window.add(ControlType::Prompt, "?CountPrompt", "Co&unt");
    form.window.add(ControlType::Entry, "?Count");
    int print = form.window.add(ControlType::Button, "?Print", "&Print && Save");
    form.window.add(ControlType::Button, "?Save", "&Save");
    form.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control == print) form.window.post(EventCode::CloseWindow);
        return false;
    };
    // Alt+Z names only a hidden button, Alt+S the plain "&&" of "Print && Save" is no mark,
    // Alt+U goes to the prompt's entry, a plain S is typed there, Alt+P presses Print.
    user.in("DemoForm")
        .press('Z' | key::alt).press('S' | key::alt).press('U' | key::alt).press('S').press('P' | key::alt);
    form.run();
    EXPECT_EQ(form.only("Accepted"), (Lines{"Accepted ?Save", "Accepted ?Count", "Accepted ?Print"}));
    EXPECT_EQ(form.window.control(form.window.number("?Count")).text, "s");
}

// A letter marked on a tab and on a button further on chooses the tab: one control per letter,
// the first in the window's order. A sheet the window steps through itself offers its tabs to
// no letter, and the button takes it then.
TEST(WindowKeys, AltWithATabsLetterChoosesTheTabBeforeAButtonWithTheSameLetter) {
    for (bool wizard : {false, true}) {
        test::ScriptedUser user;
        DemoForm form;
        int sheet = form.window.add(ControlType::Sheet, "?Sheet");
        form.window.add(ControlType::Tab, "?Tab1", "&General", sheet);
        form.window.add(ControlType::Tab, "?Tab2", "&Pricing / POS", sheet);
        form.window.add(ControlType::Tab, "?Tab3", "&Photograph", sheet);
        form.window.add(ControlType::Button, "?Print", "&Print History");
        form.window.control(sheet).wizard = wizard;
        user.in("DemoForm").press('P' | key::alt).close();
        form.run();
        EXPECT_EQ(form.window.control(sheet).sheetSelected, wizard ? 1 : 2) << wizard;
        EXPECT_EQ(form.only("NewSelection").size(), wizard ? 0u : 1u) << wizard;
        EXPECT_EQ(form.only("Accepted ?Print").size(), wizard ? 1u : 0u) << wizard;
    }
}

TEST(WindowProperties, ByNumberAndByNameIncludingNumbersTheRuntimeDoesNotKnow) {
    Window window("Props");
    int entry = window.add(ControlType::Entry, "?INT:Date");
    window.setProperty(entry, "hide", "1");
    window.setProperty(entry, prop::selStart, "3");
    window.setProperty(entry, 31238, "1");
    window.setProperty(entry, 31752, "2", 2);
    window.setProperty(0, "text", "New caption");
    EXPECT_TRUE(window.control(entry).hide);
    EXPECT_EQ(window.property(entry, "SelStart"), "3");
    EXPECT_EQ(window.property(entry, 31238), "1");
    EXPECT_EQ(window.property(entry, 31752, 2), "2");
    EXPECT_EQ(window.property(entry, 31752), "");
    EXPECT_EQ(window.caption, "New caption");
    EXPECT_EQ(window.number("?int:date"), entry);
    EXPECT_EQ(window.number("?Nothing"), 0);
}

TEST(WindowProperties, FontOnTheWindowAndEachControlReachesTheView) {
    Window window("Props");
    int entry = window.add(ControlType::Entry, "?INT:Date");
    int button = window.add(ControlType::Button, "?OK", "OK");
    window.setProperty(0, "FontName", "Arial");
    window.setProperty(0, prop::fontSize, "10");
    window.setProperty(entry, "fontname", "Courier New  ");
    window.setProperty(entry, prop::fontSize, "12");
    window.setProperty(entry, "fontColor", "255");
    window.setProperty(entry, prop::fontCharset, "161");
    window.setProperty(entry, "FONTSTYLE", std::to_string(fontStyle::bold | fontStyle::italic));
    window.setProperty(button, prop::fontColor, "-1");

    EXPECT_EQ(window.font, (Font{"Arial", 10, -1, 0, 0}));
    EXPECT_EQ(window.control(entry).font, (Font{"Courier New", 12, 255, 161, 0x12BC}));
    EXPECT_EQ(window.control(button).font, Font());
    struct Case { int control; std::string_view name; int number; std::string value; };
    const Case cases[] = {
        {0, "fontName", prop::fontName, "Arial"},        {0, "fontColor", prop::fontColor, "-1"},
        {entry, "fontSize", prop::fontSize, "12"},       {entry, "fontStyle", prop::fontStyle, "4796"},
        {entry, "fontCharset", prop::fontCharset, "161"}, {button, "fontSize", prop::fontSize, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window.property(c.control, c.number), c.value) << c.name;
        EXPECT_EQ(window.property(c.control, c.name), c.value) << c.name;
    }
    // Font numbers are the runtime's own: they are not kept among the unknown ones.
    EXPECT_TRUE(window.control(entry).numbered.empty());

    WindowView view = window.snapshot();
    EXPECT_EQ(view.font, window.font);
    ASSERT_EQ(view.controls.size(), 2u);
    EXPECT_EQ(view.controls[0].font, window.control(entry).font);
    EXPECT_EQ(view.controls[1].font, Font());
}

}  // namespace
}  // namespace krv::ui

namespace krv::ui {
namespace {

TEST(WindowDesignSurface, ACommandOnASurfaceIsAcceptedWithItAndOnAnotherControlGoesNowhere) {
    test::ScriptedUser user;
    demo::DemoForm form;
    const int surface = form.window.add(ControlType::DesignSurface, "?Surface");
    std::vector<std::string> commands;
    form.onEvent = [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control == surface) commands.push_back(e.command);
        return false;
    };
    user.in("DemoForm").design("?Surface", R"({"op":"undo"})").design("?Name", R"({"op":"delete"})").close();
    form.run();
    user.expectDone();
    EXPECT_EQ(commands, (std::vector<std::string>{R"({"op":"undo"})"}));
    EXPECT_EQ(form.only("Accepted"), (std::vector<std::string>{"Accepted ?Surface"}));
}

// A progress control is drawn by its share of its range, whatever the range.
TEST(WindowView, AProgressControlShowsItsShareOfItsRange) {
    Window window("Progress");
    const int bar = window.add(ControlType::Progress, "?Bar");
    struct Case {
        long low, high, progress, shown;
    };
    for (const Case& c : {Case{0, 100, 61, 61}, Case{0, 100, 0, 0}, Case{0, 100, 150, 100}, Case{0, 2000, 500, 25},
                          Case{100, 300, 200, 50}, Case{0, 0, 5, 0}}) {
        window.control(bar).rangeLow = c.low;
        window.control(bar).rangeHigh = c.high;
        window.control(bar).progress = c.progress;
        EXPECT_EQ(window.snapshot().controls[0].text, std::to_string(c.shown))
            << c.progress << " of " << c.low << " to " << c.high;
    }
}

}  // namespace
}  // namespace krv::ui
