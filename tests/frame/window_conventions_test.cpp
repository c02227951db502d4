/*
 * Drives the conventions shared by the forms through ConventionForm, a small form whose event loop
 * offers each event to its components before handling it itself. The components tested are the
 * letter-case popup that stores a choice per field, the print-mode popup that turns preview off
 * for one report, and StandardWindowSetup with its placement, help topic and spelling check. The
 * user-record lookup and the activity log are also tested here. A ScriptedUser plays keystrokes
 * and answers in order, and tests that change globals such as STARTX or LOGUSERACTIVITY set them
 * back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "frame/activity_log.h"
#include "frame/letter_case_popup.h"
#include "frame/print_mode_popup.h"
#include "frame/standard_window_setup.h"
#include "frame/user_record.h"
#include "platform/kits/winevent/desktop.h"
#include "platform/classlib/window_component.h"
#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "records/file_managers.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

namespace key = ui::key;

// A form whose loop hands each event to its components first, as a window manager does.
struct ConventionForm {
    ui::Window window{"Convention Form"};
    FixedString<60> description;
    int descriptionEntry, printButton;
    // Components are offered each event in this order, and the first one that takes it hides it
    // from the rest.
    std::vector<WindowComponent*> components;
    // The preview flag as each report run saw it, one entry per run.
    std::vector<int> previewSeenByReport;

    ConventionForm() {
        window.procedureName = "ConventionForm";
        descriptionEntry = window.add(ui::ControlType::Entry, "?INT:Description");
        window.bind(descriptionEntry, ui::bindVariable(description), "@s60");
        printButton = window.add(ui::ControlType::Button, "?Print", "&Print");
    }

    void run(const std::function<void()>& opened = {}) {
        window.open();
        if (opened) opened();
        while (window.nextEvent()) {
            bool handled = false;
            // A component takes an event by returning a level other than Benign, and the || stops
            // asking the remaining components once one has.
            for (WindowComponent* component : components) handled = handled || component->TakeEvent() != Level::Benign;
            if (handled) continue;
            const ui::Event& e = window.event();
            if (e.code == ui::EventCode::Accepted && e.control == printButton) {
                previewSeenByReport.push_back(GLO.PRINTPREVIEW);   // the report runs here
                // The report runs before the flag is restored, so a direct print chosen for this
                // run does not carry into the next.
                restorePrintPreview();
            }
        }
        // Components are killed only after the loop ends, which happens once the window has
        // closed.
        for (WindowComponent* component : components) component->Kill();
    }
};

TEST(LetterCasePopup, TheChoiceIsStoredPerFieldAndAppliedWhenTheFormOpens) {
    test::TempDataFolder folder;
    test::ScriptedUser user;
    {
        ConventionForm form;
        // The entry starts in upper-case mode, which the popup shows as the current case while
        // nothing is stored.
        form.window.control(form.descriptionEntry).upper = true;
        LetterCasePopup letterCase(form.window);
        letterCase.add(form.descriptionEntry, "INT:Description");
        form.components = {&letterCase};
        user.in("ConventionForm").click("?INT:Description", key::ctrl).answerPopup(2).in("ConventionForm").close();
        form.run([&] { letterCase.applyStored(); });
        // Nothing stored yet: the control's upper-case mode was the current case.
        EXPECT_NE(user.transcriptText().find("\"   small text|   Capitalized Text|\x95 ALL CAPS\""), std::string::npos)
            << user.transcriptText();
        // Choosing the second entry, Capitalized Text, sets capitalise but leaves upper as it was.
        EXPECT_TRUE(form.window.control(form.descriptionEntry).capitalise);
        EXPECT_TRUE(form.window.control(form.descriptionEntry).upper);
        EXPECT_EQ(GLO.PDFFILENAME, "");
    }
    // A new form over the same data folder reads back the choice stored for "INT:Description".
    ConventionForm again;
    LetterCasePopup letterCase(again.window);
    letterCase.add(again.descriptionEntry, "INT:Description");
    again.components = {&letterCase};
    user.in("ConventionForm").click("?INT:Description", key::ctrl).answerPopup(1)
        .in("ConventionForm").type("?INT:Description", "two words").close();
    bool capitalisedAtOpen = false;
    again.run([&] {
        letterCase.applyStored();
        capitalisedAtOpen = again.window.control(again.descriptionEntry).capitalise;
    });
    // applyStored, called as the window opens, has set capitalise before any event, and the popup
    // then marks Capitalized Text as current.
    EXPECT_TRUE(capitalisedAtOpen);
    EXPECT_NE(user.transcriptText().find("\"   small text|\x95 Capitalized Text|   ALL CAPS\""), std::string::npos);
    // The text keeps the case it was typed in.
    EXPECT_EQ(again.window.control(again.descriptionEntry).text, "two words");
    EXPECT_EQ(letterCase.currentCase(again.descriptionEntry, "INT:Description"), "DEF");
    user.expectDone();
}

TEST(PrintModePopup, DirectPrintTurnsPreviewOffForOneRun) {
    test::ScriptedUser user;
    // Preview starts on, so the report runs below can differ only through a one-run direct print.
    GLO.PRINTPREVIEW = 1;
    ConventionForm form;
    PrintModePopup printMode(form.window, form.printButton);
    form.components = {&printMode};
    user.in("ConventionForm")
        .rightClick("?Print").answerPopup("Print Report Directly to Default Printer")
        .in("ConventionForm").rightClick("?Print").answerPopup(1)
        .in("ConventionForm").rightClick("?Print").answerPopup("Cancel")
        .in("ConventionForm").close();
    form.run();
    // Two popup choices ran the report: the direct print saw preview 0, and the next run saw 1
    // again. Cancel ran nothing, and preview ends on.
    EXPECT_EQ(form.previewSeenByReport, (std::vector<int>{0, 1}));
    EXPECT_EQ(GLO.PRINTPREVIEW, 1);
    EXPECT_NE(user.transcriptText().find("[31848(~print.ico)]Print Report Directly to Default Printer"),
              std::string::npos);
    user.expectDone();
}

TEST(StandardWindowSetup, F7FindsAMisspeltWordAndReplacesItWithASuggestion) {
    test::ScriptedUser user;
    // STARTX and STARTY give the window's position when it opens.
    GLO.STARTX = 40;
    GLO.STARTY = 30;
    GLO.CONTROLPATH = "\\nowhere";
    ConventionForm form;
    StandardWindowSetup standard(form.window, {.helpKeyword = "ConventionForm",
                                               .helpPage = "html/IN_Convention.htm",
                                               .spellProcedureNumber = 7});
    form.components = {&standard};
    // F7 checks the entry, lists suggestions for "Recieve" in a popup and ends with an information
    // box; choosing "Receive" writes the corrected text back into the bound variable.
    user.in("ConventionForm").type("?INT:Description", "Recieve the bolts").press(key::f7)
        .answerPopup("Receive")
        .answerMessage("The spelling check is complete.", 1)
        .in("ConventionForm").press(key::tab).close();
    form.run([&] { standard.Open(); });
    EXPECT_EQ(form.description, "Receive the bolts");
    EXPECT_EQ(form.window.x, 40);
    EXPECT_EQ(form.window.y, 30);
    // When a help page is given, it becomes the help topic in place of the keyword.
    EXPECT_EQ(form.window.helpTopic, "html/IN_Convention.htm");
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Spelling");
    EXPECT_EQ(user.messages()[0].request.icon, ui::MessageIcon::Information);
    EXPECT_NE(user.transcriptText().find("\"~Recieve|-|"), std::string::npos) << user.transcriptText();
    user.expectDone();
}

TEST(StandardWindowSetup, AWindowOpenedOffTheDesktopIsMovedOntoIt) {
    test::ScriptedUser user;
    GLO.STARTX = 5000;
    GLO.STARTY = 30;
    ConventionForm form;
    form.window.width = 300;
    form.window.height = 200;
    StandardWindowSetup standard(form.window, {.helpKeyword = "ConventionForm", .helpPage = {}, .spellProcedureNumber = 1});
    form.components = {&standard};
    user.in("ConventionForm").close();
    form.run();
    ScreenRect desktop = visibleDesktop();
    // STARTX 5000 puts the window past the desktop's right edge, so the window is moved left until
    // its right side, 300 wide, meets that edge, and y stays at 30.
    EXPECT_EQ(form.window.x, desktop.x + desktop.width - 300);
    EXPECT_EQ(form.window.y, 30);
    // With no help page, the help topic is the keyword.
    EXPECT_EQ(form.window.helpTopic, "ConventionForm");
    // The start position is global, so it is cleared for later tests.
    GLO.STARTX = GLO.STARTY = 0;
    user.expectDone();
}

TEST(UserRecord, AnUnreadableRowLeavesNoRights) {
    test::TempDataFolder folder;
    ASSERT_EQ(UserFile.open(), 0);
    UserFile.clear();
    USR.UserID = "ABC";
    USR.ItemRights = 1;
    USR.LocationRights = 1;
    ASSERT_EQ(UserFile.add(), 0);

    test::ScriptedUser user;
    GLO.USERID = "ABC";
    // A row that exists is found, and its rights are loaded into USR.
    EXPECT_TRUE(fetchCurrentUser().found());
    EXPECT_EQ(USR.ItemRights, 1);

    GLO.USERID = "ZZZ";
    user.answerMessage("Getting User Record", 1);
    // A missing row shows an untitled message and clears the rights and UserID, so nothing of the
    // row read before remains.
    EXPECT_TRUE(fetchCurrentUser().notThere());
    EXPECT_EQ(user.messages().at(0).request.text, "Record Not Found Getting User Record");
    EXPECT_EQ(user.messages().at(0).request.title, "");
    EXPECT_EQ(USR.ItemRights, 0);
    EXPECT_EQ(USR.LocationRights, 0);
    EXPECT_TRUE(USR.UserID.blank());
    // The access file is closed before UserFile itself.
    AccessUserFile.Close();
    EXPECT_EQ(UserFile.close(), 0);
}

TEST(ActivityLog, WritesARowOnlyWhileLoggingIsOn) {
    test::TempDataFolder folder;
    FakeClock clock;
    ScopedClock scoped(clock);
    GLO.USERID = "ABC";
    GLO.LOGUSERACTIVITY = 0;
    // With logging at 0 the call writes nothing; at 2 it writes a row stamped with the fake
    // clock's date and time, so exactly one row is on file.
    logUserActivity("IN Adjustments", "Added adjustment 12");
    GLO.LOGUSERACTIVITY = 2;
    logUserActivity("IN Adjustments", "Added adjustment 13");
    // Logging is turned off again so that later tests do not write rows.
    GLO.LOGUSERACTIVITY = 0;
    ASSERT_EQ(UserLog.records(), 1);
    ASSERT_EQ(UserLog.set(), 0);
    ASSERT_EQ(UserLog.next(), 0);
    EXPECT_EQ(USL.UserID, "ABC");
    EXPECT_EQ(USL.Area, "IN Adjustments");
    EXPECT_EQ(USL.Text, "Added adjustment 13");
    EXPECT_EQ(static_cast<long>(USL.Date), clock.today());
    EXPECT_EQ(static_cast<long>(USL.Time), clock.now());
    EXPECT_EQ(UserLog.close(), 0);
}

}  // namespace
}  // namespace krv
