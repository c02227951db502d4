#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/ui/keys.h"
#include "records/file_managers.h"
#include "records/globals.h"
#include "records/short_write.h"
#include "tests/items/item_fixtures.h"
#include "tests/support/raw_sql.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using namespace form;

// The pickers: a list of the rows to choose from, with Select and Close.
void pickFrom(FormSpec spec) {
    DeclaredForm picker(std::move(spec));
    picker.Run();
}

void pickLocation() {
    pickFrom({.procedure = "ToyLocations",
              .parts = {list("?LIST", RelateINLoc)
                            .column(&INLocRecord::LocationID, "Location", 40)
                            .sort(INLocRecord::KeyLocationID),
                        button("?SELECT", "Select", Action::Select), button("?CLOSE", "Close", Action::Close)}});
}

// The areas of the location the global names.
void pickArea() {
    pickFrom({.procedure = "ToyAreas",
              .parts = {list("?LIST", RelateINBin)
                            .column(&INBinRecord::BinID, "Area", 40)
                            .sort(INBinRecord::KeyLocationID)
                            .range(&INBinRecord::LocationID, GLO.JOBFIELD.clipped()),
                        button("?SELECT", "Select", Action::Select), button("?CLOSE", "Close", Action::Close)}});
}

int serialPicks = 0;
// Picks serial 42 without a window.
void pickSerial() {
    ++serialPicks;
    INS.SerialID = 42;
    GLO.GLOBALRESPONSE = toByte(Response::Completed);
}

constexpr ControlName peekControl{"?PEEK"};

// A scripted user who notes the control with the focus each time ToyMove waits for input.
class FocusWatcher : public test::ScriptedUser {
public:
    using ScriptedUser::ScriptedUser;
    std::vector<std::string> focus;
    void awaitInput(ui::Window& window) override {
        if (window.procedureName == "ToyMove") focus.push_back(window.control(window.focus()).useName);
        ScriptedUser::awaitInput(window);
    }
};

// A stock row's place, each entry looked up; the item's entry moves the place to the item's
// home, YARD/Y1, as a window's hook would.
class MoveForm : public DeclaredForm {
public:
    using Self = MoveForm;
    using DeclaredForm::Run;
    MoveForm() : DeclaredForm(declaration()) {}

    std::function<void(MoveForm&)> peek;
    std::int32_t serial = 0;
    int locationsTaken = 0;  // the location entry's accepts that passed its lookup

private:
    FormSpec declaration() {
        return {.procedure = "ToyMove",
                .uses = {RelateINItem},
                .parts = {
                    entry(&INItemRecord::ItemID, "Item").at(60, 4, 60, 12).onAccepted(&Self::itemAccepted),
                    entry(&INItemRecord::LocationID, "Location")
                        .at(60, 20, 50, 12)
                        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, pickLocation)
                        .describedBy(&INLocRecord::Description)
                        .onAccepted(&Self::locationAccepted),
                    entry(&INItemRecord::BinID, "Area")
                        .at(60, 36, 50, 12)
                        .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, pickArea)
                        .within(&INBinRecord::LocationID, &INItemRecord::LocationID)
                        .global(GLO.JOBFIELD, &INItemRecord::LocationID)
                        .describedBy(&INBinRecord::Description, "?AreaText"),
                    entry("?Serial", serial, "Serial", "@n9")
                        .at(60, 52, 50, 12)
                        .lookup(INSerial, INSerialRecord::KeySerialID, &INSerialRecord::SerialID, pickSerial)
                        .describedBy(&INSerialRecord::SerialNo),
                    button(peekControl, "Peek", [this] { peek(*this); }),
                    button("?CANCEL", "Cancel", Action::Cancel),
                }};
    }

    void locationAccepted() { ++locationsTaken; }

    void itemAccepted() {
        if (INI.ItemID != "HOME") return;
        INI.LocationID = "YARD";
        INI.BinID = "Y1";
    }
};

class DeclaredLookups : public ::testing::Test {
protected:
    void SetUp() override {
        test::addLocation("MAIN", "Main warehouse");
        test::addArea("MAIN", "A1", "Aisle one");
        test::addLocation("YARD", "Back yard");
        test::addArea("YARD", "Y1", "Gate");
        ASSERT_EQ(openFiles({&INSerial}), 0);
        INSerial.clear();
        INS.SerialID = 42;
        INS.SerialNo = "SN-42";
        ASSERT_EQ(INSerial.add(), 0);
        INItem.clear();
        serialPicks = 0;
    }

    // What the form shows when Peek is pressed.
    struct Shown {
        std::string location, locationText, area, areaText, serialText;
    };
    Shown run(Request request = Request::None) {
        Shown shown;
        MoveForm form;
        form.peek = [&shown](MoveForm& f) {
            f.form().update();
            auto text = [&f](const char* useName) { return clip(f.form().control(f.control(useName)).text); };
            shown = {INI.LocationID.clipped(), text("?INI:LocationID:Description"), INI.BinID.clipped(),
                     text("?AreaText"), text("?Serial:Description")};
        };
        GLO.GLOBALREQUEST = toByte(request);
        form.Run();
        return shown;
    }

    test::TempDataFolder folder;
    test::ScriptedUser user;
};

TEST_F(DeclaredLookups, AnEntryIsCheckedPickedAndDescribedByItsDeclaredLookup) {
    struct Case {
        const char* what;
        std::function<void(test::ScriptedUser&)> script;
        const char* location;
        const char* description;
        bool keepsFocus = false;
    };
    const std::vector<Case> cases = {
        {"a hit passes without the picker and is described",
         [](test::ScriptedUser& u) { u.type("?INI:LocationID", "MAIN").press(ui::key::tab); }, "MAIN",
         "Main warehouse"},
        {"a miss opens the picker on it and the row chosen replaces it",
         [](test::ScriptedUser& u) {
             u.type("?INI:LocationID", "DOCK").press(ui::key::tab)
                 .in("ToyLocations").clickRow("?LIST", 2).click("?SELECT").in("ToyMove");
         },
         "YARD", "Back yard"},
        {"a miss whose picker is closed keeps the value and the focus",
         [](test::ScriptedUser& u) {
             u.type("?INI:LocationID", "DOCK").press(ui::key::tab).in("ToyLocations").click("?CLOSE").in("ToyMove");
         },
         "DOCK", "", true},
        {"F2 in the entry runs the picker on it",
         [](test::ScriptedUser& u) {
             u.type("?INI:LocationID", "").press(ui::key::f2)
                 .in("ToyLocations").clickRow("?LIST", 1).click("?SELECT").in("ToyMove");
         },
         "MAIN", "Main warehouse"},
        {"the lookup button beside it too",
         [](test::ScriptedUser& u) {
             u.click("?LookupLocationID").in("ToyLocations").clickRow("?LIST", 2).click("?SELECT").in("ToyMove");
         },
         "YARD", "Back yard"},
        {"a value a hook puts in the field is described",
         [](test::ScriptedUser& u) { u.type("?INI:ItemID", "HOME").press(ui::key::tab); }, "YARD", "Back yard"},
    };
    for (const Case& c : cases) {
        FocusWatcher who(user.clock());
        who.in("ToyMove");
        c.script(who);
        who.click("?PEEK").click("?CANCEL");
        const Shown shown = run();
        who.expectDone();
        EXPECT_EQ(shown.location, c.location) << c.what;
        EXPECT_EQ(shown.locationText, c.description) << c.what;
        if (c.keepsFocus) {
            ASSERT_GE(who.focus.size(), 2u);
            EXPECT_EQ(who.focus[who.focus.size() - 2], "?INI:LocationID") << c.what;   // before Peek took it
        }
    }
}

// A location that could not be read is not one missing: the entry is not taken, no picker
// runs, the person is told once which file failed and why, and the focus stays on the entry.
TEST_F(DeclaredLookups, AnUnreadableRowStopsTheEntryWithOneWarning) {
    struct Case {
        const char* what;
        const char* typed;
        bool broken;
        int taken;
        bool picked;
        const char* description;
    };
    const std::vector<Case> cases = {
        {"on file: taken and described", "MAIN", false, 1, false, "Main warehouse"},
        {"not on file: the picker, closed, keeps the value untaken", "DOCK", false, 0, true, ""},
        {"unreadable: one warning, no picker, not taken", "MAIN", true, 0, false, ""},  // breaks INLoc: last
    };
    for (const Case& c : cases) {
        FocusWatcher who(user.clock());
        who.in("ToyMove").type("?INI:LocationID", c.typed);
        if (c.broken) {
            who.meanwhile([this] {
                test::runSql(folder, "ALTER TABLE INLoc DROP COLUMN Description");
                beforeInputWait();  // what was read before is not taken for current after
            });
        }
        who.press(ui::key::tab);
        if (c.picked) who.in("ToyLocations").click("?CLOSE").in("ToyMove");
        if (c.broken) who.answerMessage("attempting to access a record from the INLoc file", 1);
        who.click("?PEEK").click("?CANCEL");
        std::string description;
        MoveForm form;
        form.peek = [&description](MoveForm& f) {
            description = clip(f.form().control(f.control("?INI:LocationID:Description")).text);
        };
        GLO.GLOBALREQUEST = toByte(Request::None);
        form.Run();
        who.expectDone();
        int warnings = 0;
        for (const test::ShownMessage& message : who.messages())
            warnings += message.request.title == "Record Retrieval Error";
        EXPECT_EQ(warnings, c.broken ? 1 : 0) << c.what;
        if (c.broken) {
            EXPECT_NE(who.transcriptText().find("no such column"), std::string::npos) << c.what;
        }
        EXPECT_EQ(form.locationsTaken, c.taken) << c.what;
        EXPECT_EQ(description, c.description) << c.what;
        ASSERT_GE(who.focus.size(), 2u) << c.what;
        EXPECT_EQ(who.focus[who.focus.size() - 2] == "?INI:LocationID", c.taken == 0) << c.what;  // before Peek
    }
}

// A place checked by OK, its entries looked up and described; OK with or without a check of
// its own.
class PlaceForm : public DeclaredForm {
public:
    using Self = PlaceForm;
    explicit PlaceForm(bool okHook) : DeclaredForm(declaration(okHook)) {}

    int okChecks = 0;

private:
    FormSpec declaration(bool okHook) {
        ButtonPart ok = button("?OK", "OK", Action::Ok);
        if (okHook) ok.onAccepted(&Self::okChecked);
        return {.procedure = "ToyPlace",
                .uses = {RelateINItem},
                .parts = {
                    entry(&INItemRecord::LocationID, "Location")
                        .lookup(INLoc, INLocRecord::KeyLocationID, &INLocRecord::LocationID, pickLocation)
                        .describedBy(&INLocRecord::Description),
                    entry(&INItemRecord::BinID, "Area")
                        .lookup(INBin, INBinRecord::KeyLocBin, &INBinRecord::BinID, pickArea)
                        .within(&INBinRecord::LocationID, &INItemRecord::LocationID)
                        .describedBy(&INBinRecord::Description, "?AreaText"),
                    std::move(ok),
                    button("?CANCEL", "Cancel", Action::Cancel),
                }};
    }

    bool okChecked() {
        ++okChecks;
        return true;
    }
};

// OK over a location that can no longer be read stops at the first failed read: one warning,
// whether the OK button's own action meets it or the check of the entries after it does, and
// the form does not complete.
TEST_F(DeclaredLookups, OKStopsAtTheFirstUnreadableRowWithOneWarning) {
    for (const bool okHook : {true, false}) {
        test::ScriptedUser who(user.clock());
        who.in("ToyPlace")
            .type("?INI:LocationID", "MAIN")
            .press(ui::key::tab)
            .type("?INI:BinID", "A1")
            .press(ui::key::tab)
            .meanwhile([this] {
                test::runSql(folder, "ALTER TABLE INLoc RENAME TO INLoc_kept");
                beforeInputWait();  // what was read before is not taken for current after
            })
            .click("?OK")
            .answerMessage("attempting to access a record from the INLoc file", 1)
            .click("?CANCEL");
        PlaceForm form(okHook);
        EXPECT_EQ(form.Run(), Response::Cancelled) << okHook;
        who.expectDone();
        test::runSql(folder, "ALTER TABLE INLoc_kept RENAME TO INLoc");
        int warnings = 0;
        for (const test::ShownMessage& message : who.messages())
            warnings += message.request.title == "Record Retrieval Error";
        EXPECT_EQ(warnings, 1) << okHook;
        EXPECT_EQ(form.okChecks, okHook ? 1 : 0);
    }
}

// An area is looked for, picked and described within the location beside it; the picker
// reads the location from its global.
TEST_F(DeclaredLookups, AKeysOtherFieldsAndThePickersGlobalComeFromTheForm) {
    user.in("ToyMove")
        .type("?INI:LocationID", "YARD").press(ui::key::tab)
        .type("?INI:BinID", "A1").press(ui::key::tab)   // MAIN's, not YARD's
        .in("ToyAreas").clickRow("?LIST", 1).click("?SELECT")
        .in("ToyMove").click("?PEEK").click("?CANCEL");
    const Shown shown = run();
    user.expectDone();
    EXPECT_EQ(shown.area, "Y1");
    EXPECT_EQ(shown.areaText, "Gate");
    EXPECT_EQ(GLO.JOBFIELD.clipped(), "YARD");
}

// A numeric key takes zero as no value: nothing is looked up for it.
TEST_F(DeclaredLookups, ANumericKeysZeroIsNoValueAndAMissIsPicked) {
    user.in("ToyMove")
        .type("?Serial", "0").press(ui::key::tab).click("?PEEK")
        .type("?Serial", "7").press(ui::key::tab).click("?PEEK")
        .click("?CANCEL");
    std::vector<std::string> texts;
    MoveForm form;
    form.peek = [&texts](MoveForm& f) {
        texts.push_back(std::to_string(f.serial) + " " + clip(f.form().control(f.control("?Serial:Description")).text));
    };
    form.Run();
    user.expectDone();
    EXPECT_EQ(texts, (std::vector<std::string>{"0 ", "42 SN-42"}));
    EXPECT_EQ(serialPicks, 1);
}

// A form opened to view looks nothing up and takes nothing typed: neither its lookup button
// nor F2 runs the picker, and the value stays as it was.
TEST_F(DeclaredLookups, AViewedFormLooksNothingUpAndTakesNothingTyped) {
    user.in("ToyMove")
        .click("?LookupLocationID")
        .type("?INI:LocationID", "YARD")
        .press(ui::key::f2)
        .press(ui::key::tab)
        .click("?CANCEL");
    MoveForm form;
    INI.LocationID = "DOCK";
    GLO.GLOBALREQUEST = toByte(Request::View);
    form.Run();
    user.expectDone();
    EXPECT_EQ(INI.LocationID.clipped(), "DOCK");
}

// A control is named by its field or its constant; the layer finds the one declared.
TEST_F(DeclaredLookups, ControlsAreNamedByTheirFieldOrConstant) {
    user.in("ToyMove").click("?PEEK").click("?CANCEL");
    std::vector<std::string> names;
    MoveForm form;
    form.peek = [&names](MoveForm& f) {
        for (int c : {f.control(&INItemRecord::BinID), f.control(peekControl)})
            names.push_back(f.form().control(c).useName);
        EXPECT_THROW(f.control(&INItemRecord::QuantityOnHand), std::out_of_range);
    };
    form.Run();
    EXPECT_EQ(names, (std::vector<std::string>{"?INI:BinID", "?PEEK"}));
}

// Hooks named with their controls: selected, a new selection, and an OK hook that refuses,
// which stops the completion until it passes.
class HookedForm : public DeclaredForm {
public:
    using Self = HookedForm;
    HookedForm() : DeclaredForm(declaration()) {}

    std::vector<std::string> calls;
    FixedString<10> choice;

private:
    FormSpec declaration() {
        return {.procedure = "ToyHooks",
                .uses = {RelateINItem},
                .parts = {
                    entry(&INItemRecord::ItemID, "Item").onSelected(&Self::itemSelected),
                    dropList("?CHOICE", choice, "@s10", {"One", "Two"}).onNewSelection(&Self::choiceMoved),
                    button("?OK", "OK", Action::Ok).onAccepted(&Self::okChecked),
                    button("?CANCEL", "Cancel", Action::Cancel),
                }};
    }

    void itemSelected() { calls.push_back("selected"); }
    void choiceMoved() { calls.push_back("new selection"); }
    bool okChecked() {
        calls.push_back("ok " + INI.ItemID.clipped());
        return !INI.ItemID.blank();
    }
};

TEST_F(DeclaredLookups, HooksNamedWithTheirControlsRunAndAFalseOneStopsTheEvent) {
    user.in("ToyHooks").click("?INI:ItemID").choose("?CHOICE", 2).click("?OK")
        .type("?INI:ItemID", "NUT").click("?OK");
    HookedForm form;
    EXPECT_EQ(form.Run(), Response::Completed);
    user.expectDone();
    EXPECT_EQ(form.calls, (std::vector<std::string>{"selected", "new selection", "ok ", "selected", "ok NUT"}));
}

}  // namespace
}  // namespace krv
