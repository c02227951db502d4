/*
 * Exercises SpellChecker against the dictionaries it can find from a window's SpellSetup, and the
 * spell kit's program folder helpers. windowSetup points the local and dictionary folders at a
 * fresh temp folder and puts the personal dictionary in the same ASpell folder. Each checker test
 * calls init before check or addWord.
 */
#include "platform/kits/spell/spell_checker.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/kits/spell/spell_kit.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

class SpellCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.path();
    }

    // The set-up a window makes: its own folders, which hold no dictionary of their own.
    SpellSetup windowSetup(const std::string& language = "en_US") const {
        SpellSetup setup;
        setup.LOCALDIR = modulePath(folder_.string());
        setup.PROCEDURENUMBER = 77;
        // DICTDIR ends in a backslash; PERSDCTDIR is the same folder, which is where addWord
        // writes en_US-personal.dic below.
        setup.DICTDIR = modulePath((folder_ / "ASpell").string()) + "\\";
        setup.PERSDCTDIR = setup.DICTDIR;
        setup.ERRORMESSAGETITLETEXT = "J-Spell Error";
        setup.PROJECTTARGET = "krvin.DLL";
        setup.LNG = language;
        return setup;
    }

    TempFolder temp_{"krv-spell"};
    std::filesystem::path folder_;
};

// True when the word is anywhere among the misspelling's suggestions.
bool suggests(const Misspelling& miss, const std::string& word) {
    return std::find(miss.suggestions.begin(), miss.suggestions.end(), word) != miss.suggestions.end();
}

TEST_F(SpellCheckerTest, FindsMisspeltWordsWithPositionsAndSuggestions) {
    SpellChecker checker;
    ASSERT_TRUE(checker.init(windowSetup())) << checker.errorText();
    auto found = checker.check("We recieve 2x4 studs; don't seperate them.");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].word, "recieve");
    // Positions count from 1: "recieve" starts at the 4th character and "seperate" at the 29th.
    EXPECT_EQ(found[0].position, 4u);
    EXPECT_TRUE(suggests(found[0], "receive"));
    EXPECT_EQ(found[1].word, "seperate");
    EXPECT_EQ(found[1].position, 29u);
    EXPECT_TRUE(suggests(found[1], "separate"));
}

TEST_F(SpellCheckerTest, CleanTextAndTextWithoutWordsGiveNothing) {
    SpellChecker checker;
    ASSERT_TRUE(checker.init(windowSetup()));
    // Correct prose, empty and blank text, and tokens holding digits must all give no misspelling.
    for (const char* text : {"Receive the separate items into stock.", "", "   ", "A100 - 2x4 / 12.50",
                             "\x93Quoted\x94 text isn\x92t wrong"}) {
        EXPECT_TRUE(checker.check(text).empty()) << text;
    }
}

TEST_F(SpellCheckerTest, UnknownLanguageIsReportedAndChecksNothing) {
    SpellChecker checker;
    EXPECT_FALSE(checker.init(windowSetup("xx_XX")));
    // A failed init leaves check returning nothing, and a language name holding path steps is
    // refused as well.
    EXPECT_EQ(checker.errorText(), "No dictionary was found for the language \"xx_XX\".");
    EXPECT_TRUE(checker.check("recieve").empty());
    EXPECT_FALSE(checker.init(windowSetup("../../etc/passwd")));
}

TEST_F(SpellCheckerTest, AWindowsOwnDictionaryFolderComesFirst) {
    std::filesystem::create_directory(folder_ / "ASpell");
    // A one-word dictionary in the window's own ASpell folder: the .dic holds its word count, then
    // the word.
    std::ofstream(folder_ / "ASpell" / "tiny.aff") << "SET UTF-8\n";
    std::ofstream(folder_ / "ASpell" / "tiny.dic") << "1\nwidget\n";
    SpellChecker checker;
    ASSERT_TRUE(checker.init(windowSetup("tiny")));
    auto found = checker.check("widget gadget");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].word, "gadget");
}

TEST_F(SpellCheckerTest, AddedWordsAreKeptInThePersonalDictionary) {
    SpellChecker checker;
    ASSERT_TRUE(checker.init(windowSetup()));
    ASSERT_EQ(checker.check("Korvale").size(), 1u);
    // Trailing spaces are dropped before the word is stored, so the personal dictionary's first
    // line is the bare word.
    ASSERT_TRUE(checker.addWord("Korvale  ")) << checker.errorText();
    EXPECT_TRUE(checker.check("Korvale").empty());

    std::ifstream personal(folder_ / "ASpell" / "en_US-personal.dic");
    std::string line;
    std::getline(personal, line);
    EXPECT_EQ(line, "Korvale");
}

TEST(SpellKit, SettingsFileLiesInTheProgramFolder) {
    // Trailing spaces of the program path are trimmed, and a root folder that already ends in a
    // backslash gets no second one.
    JSPELL_SETEXEPATH("C:\\Korvale  ");
    EXPECT_EQ(spellProgramFolder(), "C:\\Korvale");
    EXPECT_EQ(JSPELL_GETINIFILENAME("sol.ini"), "C:\\Korvale\\sol.ini");
    JSPELL_SETEXEPATH("C:\\");
    EXPECT_EQ(JSPELL_GETINIFILENAME("sol.ini"), "C:\\sol.ini");
}

}  // namespace
}  // namespace krv
