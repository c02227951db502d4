/*
 * Drives EditPopup through a scripted user on a small form with a plain entry, an upper-case entry
 * and a button. PopupForm registers the right mouse button as an alert key, so each right click
 * arrives as an AlertKey event. run() first applies the selection the case asks for, then calls
 * EditPopup and records its result. It also records every control accepted. The tests compare the
 * menu text shown in the user's transcript, the entry's text and the clipboard afterwards. An item
 * prefixed with "~" is one the popup cannot do at that moment: there is no selection to copy or
 * cut, or no clipboard text to paste.
 */
#include "frame/edit_popup.h"

#include <gtest/gtest.h>

#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

namespace key = ui::key;

// A form with an entry, an upper-case entry and a button at known places; a right click
// anywhere runs the popup, after setting the selection the case asks for.
struct PopupForm {
    ui::Window window{"Popup Form"};
    FixedString<30> name, code;
    int nameEntry, codeEntry, ok;
    // selStart -1 leaves the entry's selection as it is. A start of 0 or more with selEnd 0 is a
    // bare caret, as in the "paste at caret" case (7, 0).
    int selStart = -1, selEnd = 0;
    std::string extras;
    std::vector<long> results;
    std::vector<std::string> accepted;

    PopupForm() {
        window.procedureName = "PopupForm";
        nameEntry = window.add(ui::ControlType::Entry, "?Name");
        window.bind(nameEntry, ui::bindVariable(name), "@s30");
        codeEntry = window.add(ui::ControlType::Entry, "?Code");
        window.bind(codeEntry, ui::bindVariable(code), "@s30");
        window.control(codeEntry).upper = true;
        ok = window.add(ui::ControlType::Button, "?OK", "OK");
        int y = 10;
        for (int control : {nameEntry, codeEntry, ok}) {
            ui::Control& c = window.control(control);
            c.x = 10, c.y = y, c.width = 100, c.height = 12;
            y += 20;
        }
        // Without this alert the right click would not reach run() as an AlertKey event, and
        // EditPopup would never be called.
        window.alerts.alert(key::mouseRight);
    }

    void run() {
        window.open();
        while (auto e = window.nextEvent()) {
            if (e->code == ui::EventCode::AlertKey && e->key == key::mouseRight) {
                // The selection is put on whichever control holds the focus when the alert
                // arrives.
                if (selStart >= 0) {
                    window.control(window.focus()).selStart = selStart;
                    window.control(window.focus()).selEnd = selEnd;
                }
                results.push_back(EditPopup(window, extras));
            }
            if (e->code == ui::EventCode::Accepted) accepted.push_back(window.control(e->control).useName);
        }
    }
};

struct Case {
    const char* name;
    const char* text;
    int selStart, selEnd;
    const char* clipboard;
    int answer;  // popup item chosen; -1 when no popup is expected
    const char* menu;
    long result;
    const char* textAfter;
    const char* clipboardAfter;
    // A caret above 0 marks the cases that change the text (cut and paste), where leaving the
    // entry must accept it. The other cases expect nothing accepted.
    int caret;
};

TEST(EditPopup, CopyCutAndPasteWithAndWithoutSelectionAndClipboard) {
    // Positions count from 1 and include both ends. 1..5 of "hello world" copies "hello". Cutting
    // 1..6 leaves "world" and puts "hello " on the clipboard. Pasting "big" at caret 7 gives
    // "hello bigworld". Answer 0 dismisses the popup and yields -1, while copy, cut and paste
    // yield 0. With no selection and an empty clipboard, no popup is shown at all.
    const Case cases[] = {
        {"copy selection", "hello world", 1, 5, "", 1, "&Copy|Cu&t|~&Paste", 0, "hello world", "hello", -1},
        {"cut from the start", "hello world", 1, 6, "old", 2, "&Copy|Cu&t|&Paste", 0, "world", "hello ", 1},
        {"paste over selection", "hello world", 7, 11, "there  ", 3, "&Copy|Cu&t|&Paste", 0, "hello there", "there  ",
         12},
        {"paste at caret", "hello world", 7, 0, "big", 3, "~&Copy|~Cu&t|&Paste", 0, "hello bigworld", "big", 10},
        {"dismissed", "hello world", 1, 5, "x", 0, "&Copy|Cu&t|&Paste", -1, "hello world", "x", -1},
        {"nothing to offer", "hello world", 3, 0, "", -1, "", -1, "hello world", "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::ScriptedUser user;
        ui::setClipboard(c.clipboard);
        PopupForm form;
        form.name = c.text;
        form.selStart = c.selStart;
        form.selEnd = c.selEnd;
        // The Tab after the right click moves the focus off the entry; that is what makes a
        // changed entry accepted.
        user.in("PopupForm").rightClick("?Name");
        if (c.answer >= 0) user.answerPopup(c.answer);
        user.in("PopupForm").press(key::tab).close();
        form.run();
        EXPECT_EQ(form.results, std::vector<long>{c.result});
        if (c.answer >= 0) {
            EXPECT_NE(user.transcriptText().find(std::string("\"") + c.menu + "\""), std::string::npos)
                << user.transcriptText();
        }
        EXPECT_EQ(form.window.control(form.nameEntry).text, c.textAfter);
        EXPECT_EQ(ui::clipboard(), c.clipboardAfter);
        if (c.caret > 0) {
            // The changed entry counts as touched: leaving it accepts and validates the new value.
            EXPECT_EQ(form.accepted, std::vector<std::string>{"?Name"});
            EXPECT_EQ(form.name, c.textAfter);
        } else {
            EXPECT_TRUE(form.accepted.empty());
        }
        user.expectDone();
    }
}

// "abc-12" pasted at caret 2 after "X" becomes "XABC-12". The caret ends at 8, one past the
// seventh character, the last one pasted.
TEST(EditPopup, PasteIntoAnUpperCaseEntryIsInCapitalsAndCaretFollowsThePaste) {
    test::ScriptedUser user;
    ui::setClipboard("abc-12");
    PopupForm form;
    form.code = "X";
    form.selStart = 2;
    user.in("PopupForm").rightClick("?Code").answerPopup("Paste").in("PopupForm").close();
    form.run();
    EXPECT_EQ(form.window.control(form.codeEntry).text, "XABC-12");
    EXPECT_EQ(form.window.control(form.codeEntry).selStart, 8);
    user.expectDone();
}

// The name entry spans x 10 to 110 and y 10 to 22. A click on the button returns 0 without a
// popup. A click at 500,500 is outside the entry and returns -1. A click at 110,22 is on the
// corner, so it still counts as inside. The extras follow a "-" separator. Choosing "Clear", the
// second extra, returns 2. Copy and Cut are marked "~" because there is no selection; Paste is
// offered because the clipboard holds "abc".
TEST(EditPopup, OtherControlsAndClicksAwayFromTheFocus) {
    test::ScriptedUser user;
    ui::setClipboard("abc");
    PopupForm form;
    form.extras = "Look &Up|Clear";
    user.in("PopupForm")
        .rightClick("?OK")                 // a button: handled, nothing shown
        .rightClick("?Name", 500, 500)     // the mouse is not over the entry
        .rightClick("?Name", 110, 22)      // on the entry's bottom-right corner
        .answerPopup("Clear").in("PopupForm").close();
    form.run();
    EXPECT_EQ(form.results, (std::vector<long>{0, -1, 2}));
    EXPECT_NE(user.transcriptText().find("\"~&Copy|~Cu&t|&Paste|-|Look &Up|Clear\""), std::string::npos);
    user.expectDone();
}

}  // namespace
}  // namespace krv
