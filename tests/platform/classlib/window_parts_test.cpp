/*
 * Tests the popup menu, window resizer, toolbar and calendar classes against in-memory windows,
 * most of them driven by a scripted user. PlainWindow is the shared harness. A test adds controls
 * to its window and pushes components onto parts before calling Run. Init then installs the
 * window, registers each part and opens it. TakeAccepted records every accepted control number in
 * pressed before the base class handles it, so the tests can check which buttons ended up pressed
 * and in what order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/classlib/calendar_class.h"
#include "platform/classlib/popup_class.h"
#include "platform/classlib/toolbar_class.h"
#include "platform/classlib/window_manager.h"
#include "platform/classlib/window_resize_class.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

// A plain window run by a window manager, noting the buttons accepted.
class PlainWindow : public WindowManager {
public:
    ui::Window window{"Plain"};
    // Control numbers in the order TakeAccepted received them. This includes buttons that a part
    // presses for the user, such as a popup mimic's button or a toolbar target.
    std::vector<int> pressed;
    // Raw pointers to components the test keeps alive on its own stack. Init registers each one
    // with addItem, in vector order.
    std::vector<WindowComponent*> parts;

    PlainWindow() {
        // The scripted user's in() call names this same string.
        procedureName = "PlainWindow";
        // 400 x 200 is the designed size that the resize test measures growth from.
        window.width = 400;
        window.height = 200;
    }
    Level Init() override {
        // A non-Benign result from the base Init is returned at once, so the window is then
        // neither set nor opened.
        if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;
        setWindow(window);
        for (WindowComponent* part : parts) addItem(*part);
        return Open();
    }
    Level TakeAccepted() override {
        // Recording comes before the base call, so even events the base class goes on to handle
        // are listed.
        pressed.push_back(accepted());
        return WindowManager::TakeAccepted();
    }
};

TEST(PopupClass, SeparatorsShowOnlyBetweenShownItems) {
    ui::Window window("Plain");
    const int insert = window.add(ui::ControlType::Button, "?Insert", "&Insert");
    const int change = window.add(ui::ControlType::Button, "?Change", "&Change");
    const int remove = window.add(ui::ControlType::Button, "?Delete", "&Delete");
    PopupClass popup;
    popup.Init(window);
    // Leading, doubled and trailing separators are added on purpose. menuText must drop them and
    // keep exactly one separator between neighbouring shown items.
    popup.AddSeparator();
    popup.AddItem("&Insert");
    popup.AddItemMimic("Insert", insert);
    popup.AddSeparator();
    popup.AddSeparator();
    popup.AddItem("&Change");
    popup.AddItemMimic("Change", change);
    popup.AddSeparator();
    popup.AddItem("&Delete");
    popup.AddItemMimic("Delete", remove);
    popup.AddSeparator();

    struct Case {
        int hidden, disabled;
        const char* menu;
    };
    // Each case hides one button and disables another. A hidden mimic vanishes along with its
    // now-redundant separator, while a disabled one stays with a leading ~. For example, hiding
    // insert and disabling remove gives "&Change|-|~&Delete". A 0 matches no button, so the first
    // case shows all three.
    for (const Case& c : {Case{0, 0, "&Insert|-|&Change|-|&Delete"}, Case{change, 0, "&Insert|-|&Delete"},
                          Case{insert, remove, "&Change|-|~&Delete"}, Case{remove, 0, "&Insert|-|&Change"}}) {
        for (int button : {insert, change, remove}) {
            // Both flags are reset on every button in each round, so a case never inherits the
            // previous case's state.
            window.control(button).hide = button == c.hidden;
            window.control(button).disable = button == c.disabled;
        }
        // menuText reflects the buttons' state at the moment of the call, not their state when the
        // items were added.
        EXPECT_EQ(popup.menuText(), c.menu);
    }
    // Disabling the Insert mimic directly marks it with ~ even though its button is enabled. The
    // last case's hidden remove still applies, so Delete stays out of the menu.
    popup.SetItemEnable("Insert", false);
    EXPECT_EQ(popup.menuText(), "~&Insert|-|&Change");
    // itemCount is 3, so it leaves out the five separators and still counts Delete while its
    // button is hidden.
    EXPECT_EQ(popup.itemCount(), 3);
}

TEST(PopupClass, ChoosingAMimicPressesItsButton) {
    test::ScriptedUser user;
    PlainWindow form;
    const int change = form.window.add(ui::ControlType::Button, "?Change", "&Change");
    const int remove = form.window.add(ui::ControlType::Button, "?Delete", "&Delete");
    const int show = form.window.add(ui::ControlType::Button, "?Menu", "Menu");
    // Change is hidden, so its item is not among the choices the scripted user sees.
    form.window.control(change).hide = true;
    PopupClass popup;
    popup.Init(form.window);
    popup.AddItem("&Change");
    popup.AddItemMimic("Change", change);
    popup.AddItem("&Delete");
    popup.AddItemMimic("Delete", remove);
    popup.AddItem("SendTo");
    std::vector<std::string> chosen;
    // The three menu clicks answer Delete, 0 and 2 in turn. Choosing Delete returns its name and
    // presses remove. The 0 answer returns an empty string and presses nothing. The last answer
    // picks SendTo, a plain item without a mimic, which returns its name and presses nothing.
    user.in("PlainWindow").click("?Menu").answerPopup("Delete").click("?Menu").answerPopup(0).click("?Menu")
        .answerPopup(2).close();
    // Asker opens the popup when the Menu button is accepted. It must be registered as a part to
    // receive the window's events.
    struct Asker : WindowComponent {
        PopupClass& popup;
        PlainWindow& form;
        int button;
        std::vector<std::string>& chosen;
        Asker(PopupClass& p, PlainWindow& f, int b, std::vector<std::string>& c) : popup(p), form(f), button(b), chosen(c) {}
        Level TakeEvent() override {
            // The button check keeps Ask from reopening the popup when the Delete mimic presses
            // remove.
            if (form.accepted() == button) chosen.push_back(popup.Ask());
            return Level::Benign;
        }
    } asker(popup, form, show, chosen);
    form.parts.push_back(&asker);
    form.Run();
    user.expectDone();
    EXPECT_EQ(chosen, (std::vector<std::string>{"Delete", "", "SendTo"}));
    // remove appears only once, straight after the first show, because only the Delete choice
    // pressed a button.
    EXPECT_EQ(form.pressed, (std::vector<int>{show, remove, show, show}));
}

TEST(WindowResizeClass, EachControlFollowsItsStrategy) {
    test::ScriptedUser user;
    PlainWindow form;
    struct Case {
        Anchor horizontal, vertical;
        int x, y, width, height;   // after the window grows from 400 x 200 to 600 x 300
    };
    // The window grows by 200 across and 100 down. Move shifts x from 10 to 210 and y from 20 to
    // 120. Grow widens 100 to 300 and heightens 50 to 150. Scale multiplies x and width by
    // 600/400, giving 15 and 150.
    const std::vector<Case> cases{
        {Anchor::Fixed, Anchor::Fixed, 10, 20, 100, 50},
        {Anchor::Move, Anchor::Move, 210, 120, 100, 50},
        {Anchor::Grow, Anchor::Grow, 10, 20, 300, 150},
        {Anchor::Scale, Anchor::Fixed, 15, 20, 150, 50},
    };
    WindowResizeClass resizer;
    std::vector<int> controls;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        int c = form.window.add(ui::ControlType::Button, "?B" + std::to_string(i));
        ui::Control& control = form.window.control(c);
        control.x = 10, control.y = 20, control.width = 100, control.height = 50;
        controls.push_back(c);
    }
    // Init is called once the controls hold their designed positions and the window its 400 x 200
    // size.
    resizer.Init(form.window);
    for (std::size_t i = 0; i < cases.size(); ++i) resizer.SetStrategy(controls[i], cases[i].horizontal, cases[i].vertical);
    form.window.width = 600, form.window.height = 300;
    resizer.Resize();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ui::Control& c = form.window.control(controls[i]);
        EXPECT_EQ((std::vector<int>{c.x, c.y, c.width, c.height}),
                  (std::vector<int>{cases[i].x, cases[i].y, cases[i].width, cases[i].height}))
            << i;
    }
    // Back to the designed size, everything is where it was designed.
    form.window.width = 400, form.window.height = 200;
    // Going back to 400 x 200 returns every width to 100. For example, Grow gives 300 − 200 and
    // Scale gives 150 × 400/600.
    resizer.Resize();
    for (int c : controls) EXPECT_EQ(form.window.control(c).width, 100);

    // The person resizing the window lays it out the same way.
    form.parts.push_back(&resizer);
    // The user widens the window by 100 only. Grow then makes control 2 100 + 100 = 200 wide, and
    // Move puts control 1 at x 10 + 100 = 110, as a direct Resize call would.
    user.in("PlainWindow").resize(500, 200).close();
    form.Run();
    EXPECT_EQ(form.window.control(controls[2]).width, 200);
    EXPECT_EQ(form.window.control(controls[1]).x, 110);
}

TEST(ToolbarClass, AButtonPressesItsTargetWhenTheTargetCanBePressed) {
    test::ScriptedUser user;
    PlainWindow form;
    const int insert = form.window.add(ui::ControlType::Button, "?Insert", "&Insert");
    const int remove = form.window.add(ui::ControlType::Button, "?Delete", "&Delete");
    const int toolInsert = form.window.add(ui::ControlType::Button, "?TBInsert");
    const int toolDelete = form.window.add(ui::ControlType::Button, "?TBDelete");
    // The disabled Delete button cannot be pressed, so the toolbar button aimed at it is expected
    // to be disabled as well.
    form.window.control(remove).disable = true;
    ToolbarClass toolbar;
    toolbar.Init(form.window);
    toolbar.AddTarget(toolInsert, insert);
    toolbar.AddTarget(toolDelete, remove);
    // The toolbar is registered as a part so that it handles the click on ?TBInsert during Run.
    form.parts.push_back(&toolbar);
    user.in("PlainWindow").click("?TBInsert").close();
    form.Run();
    // pressed holds only insert. The click on the toolbar's own button is not recorded as
    // accepted; only the target's press is.
    EXPECT_EQ(form.pressed, std::vector<int>{insert});
    EXPECT_TRUE(form.window.control(toolDelete).disable);   // follows its target
    EXPECT_FALSE(form.window.control(toolInsert).disable);
}

TEST(CalendarClass, APickedDateIsKeptAndCancelChangesNothing) {
    test::ScriptedUser user;
    // The two answers are used in order, one for each Ask call below.
    user.answerCalendar(82000).answerCalendar(0);
    CalendarClass calendar;
    EXPECT_EQ(calendar.Ask("Select a Date", 81000), 82000);
    EXPECT_EQ(calendar.selectedDate, 82000);
    // An answer of 0 is returned as is and leaves selectedDate at the earlier pick.
    EXPECT_EQ(calendar.Ask("Select a Date", 82000), 0);
    EXPECT_EQ(calendar.selectedDate, 82000);
    // The title passed to Ask is shown to the user and so appears in the transcript.
    EXPECT_NE(user.transcriptText().find("Select a Date"), std::string::npos);
    user.expectDone();
}

}  // namespace
}  // namespace krv
