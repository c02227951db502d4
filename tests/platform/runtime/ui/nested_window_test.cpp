/*
 * Tests stacked windows on the desktop, each driven by its own nextEvent loop. One test runs an
 * upper window's loop inside a lower window's accept handling. It checks that the lower window
 * gets the focus back when the upper one closes, along with the exact event and open/close
 * sequence. The other checks that a CloseWindow handler can refuse the first close.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/scripted_user.h"

namespace krv::ui {
namespace {

using Lines = std::vector<std::string>;

// The upper window's procedure: one entry and a Close button.
void runUpper(Lines& log, std::string& typed) {
    Window upper("Upper Window");
    upper.procedureName = "Upper";
    int entry = upper.add(ControlType::Entry, "?Text");
    upper.bind(entry, bindVariable(typed), "@s10");
    int close = upper.add(ControlType::Button, "?Close", "Close");
    upper.open();
    // Opening a window puts it on top of the desktop, which is the window the scripted user's in()
    // step acts on.
    EXPECT_EQ(Desktop::current().top(), &upper);
    while (auto e = upper.nextEvent()) {
        log.push_back("upper " + eventName(e->code));
        // Posting CloseWindow makes the loop see that event and then end.
        if (e->code == EventCode::Accepted && e->control == close) upper.post(EventCode::CloseWindow);
    }
}

TEST(WindowNesting, LowerWindowRegainsTheFocusAndSeesItAfterTheUpperCloses) {
    test::ScriptedUser user;
    // Each in() names the procedureName whose window must be on top when the steps that follow it
    // run.
    user.in("Lower").click("?Open")
        .in("Upper").type("?Text", "hello").click("?Close")
        .in("Lower").press(key::esc);
    Lines log;
    std::string typed;
    Window lower("Lower Window");
    lower.procedureName = "Lower";
    int open = lower.add(ControlType::Button, "?Open", "Open");
    lower.open();
    while (auto e = lower.nextEvent()) {
        log.push_back("lower " + eventName(e->code));
        // The upper loop runs inside the lower one, so the lower window gets no events until the
        // upper one has closed.
        if (e->code == EventCode::Accepted && e->control == open) runUpper(log, typed);
    }
    // Once the upper window closes, the lower window sees LoseFocus then GainFocus before Esc
    // closes it.
    EXPECT_EQ(log, (Lines{"lower OpenWindow", "lower GainFocus", "lower Selected", "lower Accepted",
                          "upper OpenWindow", "upper GainFocus", "upper Selected", "upper Accepted",
                          "upper Selected", "upper Accepted", "upper CloseWindow",
                          "lower LoseFocus", "lower GainFocus", "lower CloseWindow"}));
    EXPECT_EQ(typed, "hello");
    EXPECT_EQ(user.transcript(), (Lines{"open Lower \"Lower Window\"", "open Upper \"Upper Window\"",
                                         "close Upper \"Upper Window\"", "close Lower \"Lower Window\""}));
    EXPECT_TRUE(Desktop::current().windows().empty());
    user.expectDone();
}

TEST(WindowNesting, CloseWindowHandlerCanKeepTheWindowOpen) {
    test::ScriptedUser user;
    user.in("Asker").close().close();
    Window window("Asker");
    int closes = 0;
    window.open();
    while (auto e = window.nextEvent()) {
        // Only the first close is refused, so the second close ends the loop with closes at 2.
        if (e->code == EventCode::CloseWindow && ++closes == 1) window.keepOpen();
    }
    EXPECT_EQ(closes, 2);
    EXPECT_FALSE(window.isOpen());
}

}  // namespace
}  // namespace krv::ui
