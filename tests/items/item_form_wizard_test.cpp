// The item form's entry wizard: Next and Back over the tabs the user may see, Finish on the
// last of them, tabs not chosen by hand, the box kept for the next opening, and OK's checks
// of a required field taking the wizard back to that field.
#include <gtest/gtest.h>

#include "tests/items/item_form_fixture.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;
using test::controlOf;

class ItemWizard : public test::ItemForm {
protected:
    void SetUp() override {
        test::ItemForm::SetUp();
        setWizard(true);
        user.probe([this](ui::Window& window) {
            if (window.procedureName != "UpdateINMaster") return;
            auto flags = [&](const char* name) {
                const ui::Control& c = controlOf(window, name);
                if (c.hide) return std::string("-");
                return std::string(window.isEnabled(c.number) ? "+" : "x");
            };
            const ui::Control& sheet = controlOf(window, "?CURRENTTAB");
            seen.push_back(std::to_string(sheet.sheetSelected) + " " + clip(controlOf(window, "?TABTITLE").text) +
                           " " + controlOf(window, "?OK").text + flags("?OK") + " back" + flags("?BACK") + " next" +
                           flags("?NEXT") + (sheet.wizard ? " wizard" : ""));
        });
    }

    static void setTabRights(const char* rights) {
        AccessUserFile.Open();
        USR.UserID = "ADM";
        ASSERT_TRUE(AccessUserFile.TryFetch(UserFileRecord::KeyUserID).found());
        USR.ItemTabRights = rights;
        ASSERT_EQ(AccessUserFile.TryUpdate(), Level::Benign);
        AccessUserFile.Close();
    }

    static std::string wizardSetting() {
        return IniFile(GLO.INIPATH.clipped() + "\\KVSetup.ini").read("Brentmoor Korvale", "ItemEntryWizard", "");
    }

    Lines seen;
};

TEST_F(ItemWizard, NextStepsOverATabTheUserMayNotSeeAndFinishIsOfferedOnTheLastTab) {
    setTabRights("11101111");   // no Vendor Pricing
    user.in("UpdateINMaster").type("?INM:ItemID", "NUT").type("?INM:Description", "Hex nut").type("?INM:Unit", "EA")
        .chooseTab("?TAB:2")   // not chosen by hand
        .click("?NEXT").click("?NEXT").click("?NEXT").click("?BACK").click("?NEXT").click("?NEXT").click("?NEXT")
        .click("?NEXT").click("?OK");
    EXPECT_EQ(run(Request::Insert), Response::Completed);
    user.expectDone();
    const Lines expected = {
        "1 General &Finishx backx next+ wizard",        "1 General &Finishx backx next+ wizard",
        "2 Pricing / POS &Finishx back+ next+ wizard",  "3 Conversions &Finishx back+ next+ wizard",
        "5 In Stock &Finishx back+ next+ wizard",       "3 Conversions &Finishx back+ next+ wizard",
        "5 In Stock &Finishx back+ next+ wizard",       "6 Notes / User &Finishx back+ next+ wizard",
        "7 Photograph &Finishx back+ next+ wizard",     "8 Assembly &Finish+ back+ nextx wizard",
    };
    ASSERT_GE(seen.size(), expected.size());
    EXPECT_EQ(Lines(seen.end() - static_cast<std::ptrdiff_t>(expected.size()), seen.end()), expected);
    EXPECT_EQ(test::itemOnFile("NUT").Description, "Hex nut");
    EXPECT_EQ(wizardSetting(), "1");
}

TEST_F(ItemWizard, WithTheLastTabHiddenFinishIsOfferedOnTheOneBeforeAndClearingTheBoxGivesOKBack) {
    setTabRights("11111110");   // no Assembly
    user.in("UpdateINMaster");
    for (int n = 0; n < 6; ++n) user.click("?NEXT");
    user.click("?ENTRYWIZARD").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 2], "7 Photograph &Finish+ back+ nextx wizard");
    EXPECT_EQ(seen.back(), "1  &OK+ back- next-");
    EXPECT_EQ(wizardSetting(), "0");
}

// The required-entry marks and their legend are the wizard's: shown while it is on, hidden when
// the box is cleared and when the form opens with it off; Next reads "&Next >>".
TEST_F(ItemWizard, TheRequiredMarksShowOnlyWithTheWizard) {
    Lines marks;
    std::string next;
    user.probe([&](ui::Window& window) {
        if (window.procedureName != "UpdateINMaster") return;
        std::string shown;
        for (int c = 1; c <= window.controlCount(); ++c)
            if (clip(window.control(c).text) == "*" || window.control(c).text == "* Required Entry")
                shown += window.isVisible(c) ? "*" : "-";
        if (marks.empty() || marks.back() != shown) marks.push_back(shown);
        next = window.control(window.number("?NEXT")).text;
    });
    user.in("UpdateINMaster").click("?ENTRYWIZARD").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    setWizard(false);
    user.in("UpdateINMaster").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    EXPECT_EQ(marks, (Lines{"****", "----"}));
    EXPECT_EQ(next, "&Next >>");
}

// With the first tab hidden by the user's rights, the wizard starts on the first tab shown,
// and Next goes on from there.
TEST_F(ItemWizard, WithTheFirstTabHiddenTheWizardStartsOnTheFirstTabShown) {
    setTabRights("01111111");  // no General
    user.in("UpdateINMaster").click("?NEXT").click("?CANCEL");
    EXPECT_EQ(run(Request::Change), Response::Cancelled);
    user.expectDone();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front(), "2 Pricing / POS &Finishx backx next+ wizard");
    EXPECT_EQ(seen.back(), "3 Conversions &Finishx back+ next+ wizard");
}

// A check that fails on a field of a tab the user may not see says what it says, and leaves
// the wizard at its step with Finish offered: there is no tab to take the user to.
TEST_F(ItemWizard, ACheckOfAFieldOnAHiddenTabLeavesTheStepAndFinishAsTheyWere) {
    setTabRights("01111111");  // no General: the id, description, unit, account and cost code
    const struct {
        const char* name;
        void (*spoil)();  // what BOLT on file lacks
        const char* message;
    } cases[] = {
        {"description", [] { INM.Description = ""; }, "Description is Required"},
        {"account", [] { INM.GLAccount = ""; }, ""},
        {"cost code", [] { INM.CostCode = "100200X"; }, "must contain a valid cost code number and cost type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AccessINMaster.Open();
        INM.ItemID = "BOLT";
        ASSERT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
        const INMasterRecord before = INM;  // put back for the next case
        c.spoil();
        ASSERT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
        AccessINMaster.Close();
        seen.clear();
        user.in("UpdateINMaster");
        for (int n = 0; n < 6; ++n) user.click("?NEXT");
        user.click("?OK");
        if (*c.message) user.answerMessage(c.message, 1);
        user.click("?CANCEL");
        EXPECT_EQ(run(Request::Change), Response::Cancelled);
        user.expectDone();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[seen.size() - 2], "8 Assembly &Finish+ back+ nextx wizard");
        EXPECT_EQ(seen.back(), "8 Assembly &Finish+ back+ nextx wizard");
        AccessINMaster.Open();
        ASSERT_TRUE(AccessINMaster.TryFetch(INMasterRecord::KeyItemID).found());
        INM = before;
        ASSERT_EQ(AccessINMaster.TryUpdate(), Level::Benign);
        AccessINMaster.Close();
    }
}

TEST_F(ItemWizard, OKsCheckTakesTheWizardBackToTheTabOfTheFieldItStopsAt) {
    user.in("UpdateINMaster").type("?INM:ItemID", "NUT").type("?INM:Description", "Hex nut");
    for (int n = 0; n < 7; ++n) user.click("?NEXT");
    user.click("?OK").answerMessage("", 1).click("?CANCEL");
    EXPECT_EQ(run(Request::Insert), Response::Cancelled);
    user.expectDone();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), "1 General &Finishx backx next+ wizard");
    EXPECT_EQ(test::itemOnFile("NUT").ItemID, "");
}

TEST_F(ItemWizard, AfterACategoryChangeFinishShowsTheAccountAndStaysOfferedToSave) {
    test::insertRow(AccessDropList, [&] {
        DPL.FieldName = "INM Category";
        DPL.StringVal = "Tools";
    });
    user.in("UpdateINMaster").choose("?INM:Category", 1);
    for (int n = 0; n < 7; ++n) user.click("?NEXT");
    user.click("?OK").click("?OK");
    EXPECT_EQ(run(Request::Change), Response::Completed);
    user.expectDone();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[seen.size() - 1], "1 Assembly &Finish+ back+ nextx wizard");
    EXPECT_EQ(test::itemOnFile("BOLT").Category, "Tools");
}

// The account and cost code checks show their field on its tab and leave the wizard at the
// step it stood on: once the field is mended, the next Finish saves.
TEST_F(ItemWizard, TheAccountAndCostCodeChecksShowTheirFieldAndFinishStaysOffered) {
    const struct {
        const char* field;
        const char* wrong;
        const char* message;
        const char* mended;
    } cases[] = {
        {"?INM:GLAccount", "", "", "1200"},
        {"?INM:CostCode", "100200X", "must contain a valid cost code number and cost type", "100200L"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        seen.clear();
        user.in("UpdateINMaster").type(c.field, c.wrong);
        for (int n = 0; n < 7; ++n) user.click("?NEXT");
        user.click("?OK");
        if (*c.message) user.answerMessage(c.message, 1);
        user.type(c.field, c.mended).click("?OK");
        EXPECT_EQ(run(Request::Change), Response::Completed);
        user.expectDone();
        ASSERT_GE(seen.size(), 2u);
        EXPECT_EQ(seen[seen.size() - 2], "1 Assembly &Finish+ back+ nextx wizard");
        EXPECT_EQ(seen.back(), "1 Assembly &Finish+ back+ nextx wizard");
    }
    EXPECT_EQ(test::itemOnFile("BOLT").GLAccount, "1200");
    EXPECT_EQ(test::itemOnFile("BOLT").CostCode, "100200L");
}

}  // namespace
}  // namespace krv
