/*
 * Tests the dialog calls (message, popup, file and date pickers, beep, cursor, help and clipboard)
 * against a test::ScriptedUser. The scripted user hands out answers queued in order and records
 * each dialog in a transcript. A step that does not fit what the code shows makes the user throw
 * test::ScriptFailure. failureOf catches that exception, so the tests can check the diagnostic
 * text of unanswered dialogs, mismatched steps, idle windows, disabled controls and steps never
 * used.
 */
#include <gtest/gtest.h>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/scripted_user.h"

namespace krv::ui {
namespace {

using Lines = std::vector<std::string>;

// The text of the ScriptFailure `work` throws; empty when it throws none.
template <class F>
std::string failureOf(F work) {
    // Only ScriptFailure is caught. Any other exception leaves the helper and fails the test.
    try {
        work();
    } catch (const test::ScriptFailure& failure) {
        return failure.what();
    }
    return {};
}

TEST(MessageBox, ReturnsThePositionOrStandardValueAndZeroWhenClosed) {
    test::ScriptedUser user;
    // Each answer is matched to the message whose text contains the given fragment. An answer of 0
    // stands for closing the box.
    user.answerMessage("delete the highlighted", 1)
        .answerMessage("Proceed with Creation", 2)
        .answerMessage("unit cost", 0)
        .answerMessage("CANCEL this Report", 2)
        .answerMessage("Saved", 1);
    EXPECT_EQ(message("Are you sure you want to delete the highlighted record?", "Confirm Delete", MessageIcon::Question,
                      "&Yes|&No"),
              1);
    // The fifth argument asks for the second button as the default, and the recorded request shows
    // defaultButton 2.
    EXPECT_EQ(message("A batch will be created.||Proceed with Creation of Adjustments?", "Confirm Adjustment Creation",
                      MessageIcon::Question, "&No|&Yes", 2),
              2);
    EXPECT_EQ(message("Would you like to enter that unit cost now?", "Enter Unit Cost", MessageIcon::Question, "&Yes|&No"), 0);
    // With flag buttons, the call returns the standard value rather than a position. The default
    // button::no is recorded as position 2 of the expanded "&Yes", "&No", "Cancel" list.
    EXPECT_EQ(message("Are you sure you want to CANCEL this Report?", "Question", MessageIcon::Question,
                      button::yes | button::no | button::cancel, button::no),
              button::no);
    EXPECT_EQ(message("Saved", "", MessageIcon::Information, button::ok), button::ok);

    ASSERT_EQ(user.messages().size(), 5u);
    EXPECT_EQ(user.messages()[1].request.defaultButton, 2);
    EXPECT_EQ(user.messages()[3].request.buttons, (Lines{"&Yes", "&No", "Cancel"}));
    EXPECT_EQ(user.messages()[3].request.defaultButton, 2);
    // A call made without a default records "default 1".
    EXPECT_EQ(user.transcript()[0],
              "message \"Confirm Delete\" question \"Are you sure you want to delete the highlighted record?\" "
              "buttons \"&Yes|&No\" default 1 -> 1");
    EXPECT_EQ(user.transcript()[2],
              "message \"Enter Unit Cost\" question \"Would you like to enter that unit cost now?\" "
              "buttons \"&Yes|&No\" default 1 -> 0");
    user.expectDone();
}

TEST(Popup, ItemsAreNumberedWithoutSeparatorsWithMarksRead) {
    // The test input covers every mark: "&" sets the access letter, "-" is a separator, "~"
    // disables an item, a leading bracket carries an icon in parentheses, a tab starts a key hint,
    // and "&&" is a literal ampersand.
    PopupRequest menu = parsePopup("&Copy|Cu&t|-|~&Paste|[31848(~print.ico)]Print Report Directly\tCtrl+P|R&&D");
    struct Expected { std::string text; int number; bool separator, disabled; char access; std::string icon, hint; };
    std::vector<Expected> expected{
        {"Copy", 1, false, false, 'C', "", ""},
        {"Cut", 2, false, false, 't', "", ""},
        {"", 0, true, false, 0, "", ""},
        {"Paste", 3, false, true, 'P', "", ""},
        {"Print Report Directly", 4, false, false, 0, "~print.ico", "Ctrl+P"},
        {"R&D", 5, false, false, 0, "", ""},
    };
    ASSERT_EQ(menu.items.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // SCOPED_TRACE labels any failure below with the raw item label.
        SCOPED_TRACE(menu.items[i].label);
        EXPECT_EQ(menu.items[i].text, expected[i].text);
        EXPECT_EQ(menu.items[i].number, expected[i].number);
        EXPECT_EQ(menu.items[i].separator, expected[i].separator);
        EXPECT_EQ(menu.items[i].disabled, expected[i].disabled);
        EXPECT_EQ(menu.items[i].accessLetter, expected[i].access);
        EXPECT_EQ(menu.items[i].icon, expected[i].icon);
        EXPECT_EQ(menu.items[i].keyHint, expected[i].hint);
    }
}

TEST(Popup, ReturnsTheChosenNumberZeroWhenDismissedAndRefusesDisabledItems) {
    test::ScriptedUser user;
    // A popup can be answered by number or by item text: "Cut" answers 2. An answer of 0 dismisses
    // the popup, and 3 picks the disabled "Paste".
    user.answerPopup(4).answerPopup("Cut").answerPopup(0).answerPopup(3);
    const char* menu = "&Copy|Cu&t|-|~&Paste|SendTo";
    EXPECT_EQ(popup(menu), 4);
    EXPECT_EQ(popup(menu), 2);
    EXPECT_EQ(popup(menu), 0);
    // Choosing a disabled item throws instead of returning. The transcript below therefore has
    // only three entries.
    std::string failure = failureOf([&] { popup(menu); });
    EXPECT_NE(failure.find("item 3 \"Paste\" is disabled"), std::string::npos) << failure;
    EXPECT_EQ(user.transcript(), (Lines{"popup \"&Copy|Cu&t|-|~&Paste|SendTo\" -> 4", "popup \"&Copy|Cu&t|-|~&Paste|SendTo\" -> 2",
                                         "popup \"&Copy|Cu&t|-|~&Paste|SendTo\" -> 0"}));
}

TEST(Dialogs, FileCalendarClipboardBeepCursorAndHelpAreScriptedAndRecorded) {
    test::ScriptedUser user;
    // The queue holds one saved file name, one cancelled file dialog, one chosen date and one
    // dismissed calendar, in that order.
    user.answerFile("C:\\Data\\Pick Ticket.pdf").cancelFile().answerCalendar(82540).answerCalendar(0);
    EXPECT_EQ(askFileName("Save PDF", "Pick Ticket.pdf", "PDF files|*.pdf", true), "C:\\Data\\Pick Ticket.pdf");
    // A cancelled file dialog gives an empty result, and the transcript records it as "cancel".
    EXPECT_FALSE(askFileName("Open Picture", "", "Pictures|*.jpg", false));
    EXPECT_EQ(pickDate(82532, "Date"), 82540);
    // A dismissed calendar returns 0. With no title given, it is recorded with an empty quoted
    // title.
    EXPECT_EQ(pickDate(82532), 0);
    // The beep value is recorded in decimal, 0x30 as 48.
    beep(0x30);
    setCursor("~drop.cur");
    setCursor("~drop.cur");   // unchanged: not shown again
    // An empty cursor name is recorded as "cursor arrow".
    setCursor("");
    showHelp("html/IN_Locations.htm");
    setClipboard("A-100");
    // The clipboard calls add no transcript entries.
    EXPECT_EQ(clipboard(), "A-100");
    EXPECT_EQ(user.transcript(),
              (Lines{"save file dialog \"Save PDF\" \"Pick Ticket.pdf\" -> \"C:\\Data\\Pick Ticket.pdf\"",
                     "open file dialog \"Open Picture\" \"\" -> cancel", "calendar \"Date\" 82532 -> 82540",
                     "calendar \"\" 82532 -> 0", "beep 48", "cursor ~drop.cur", "cursor arrow",
                     "help html/IN_Locations.htm"}));
}

TEST(ScriptFailures, AnUnansweredDialogOrAWaitingWindowFailsWithADiagnostic) {
    {
        test::ScriptedUser user;
        std::string failure = failureOf([] {
            // An empty script leaves this message unanswered, and the diagnostic repeats its
            // title, icon and text.
            message("Your user access level is insufficient.", "Access Denied", MessageIcon::Exclamation, "&OK");
        });
        EXPECT_NE(failure.find("unexpected message \"Access Denied\" exclamation \"Your user access level is insufficient.\""),
                  std::string::npos)
            << failure;
    }
    {
        // The next answer does not match the message shown.
        test::ScriptedUser user;
        user.answerMessage("Confirm Delete", 1);
        std::string failure = failureOf([] { message("Cannot Save", "Missing Serial Number"); });
        EXPECT_NE(failure.find("unexpected message \"Missing Serial Number\""), std::string::npos) << failure;
        // The diagnostic also names the script's next step, to show why it did not match.
        EXPECT_NE(failure.find("next step: answer message containing \"Confirm Delete\""), std::string::npos) << failure;
    }
    {
        test::ScriptedUser user;
        // The only step belongs to a window titled "Other", so "Lonely" cannot take it while
        // waiting.
        user.in("Other").close();
        Window window("Lonely");
        window.open();
        std::string failure = failureOf([&] {
            // The event loop is left only by the ScriptFailure that nextEvent throws.
            while (window.nextEvent()) {
            }
        });
        EXPECT_NE(failure.find("window \"Lonely\" waits for input, but the script's next step is not for it"), std::string::npos)
            << failure;
        EXPECT_NE(failure.find("next step: in \"Other\": close"), std::string::npos) << failure;
    }
    {
        test::ScriptedUser user;
        Window window("Lonely");
        window.open();
        std::string failure = failureOf([&] {
            while (window.nextEvent()) {
            }
        });
        // With no steps left, a window that waits for input fails instead of blocking.
        EXPECT_NE(failure.find("the script ran out while window \"Lonely\" waits for input"), std::string::npos) << failure;
    }
    {
        // A step on a control the person cannot use.
        test::ScriptedUser user;
        user.in("Form").click("?Delete");
        Window window("Form");
        int del = window.add(ControlType::Button, "?Delete", "&Delete");
        // The click step targets a disabled button, so the script refuses it.
        window.control(del).disable = true;
        window.open();
        std::string failure = failureOf([&] {
            while (window.nextEvent()) {
            }
        });
        EXPECT_NE(failure.find("control ?Delete of window \"Form\" is disabled"), std::string::npos) << failure;
    }
    {
        test::ScriptedUser user;
        user.in("Never").click("?OK").answerPopup(1);
        // expectDone lists every step that was never used.
        std::string failure = failureOf([&] { user.expectDone(); });
        EXPECT_NE(failure.find("in \"Never\": click ?OK"), std::string::npos) << failure;
        EXPECT_NE(failure.find("answer popup with item 1"), std::string::npos) << failure;
    }
}

}  // namespace
}  // namespace krv::ui
