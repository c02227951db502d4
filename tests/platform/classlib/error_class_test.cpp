/*
 * Tests four class-library helpers, each on its own: ErrorClass's procedure names and message
 * routing, the default reporter's text, INIClass reading and writing, and FuzzyClass scoring.
 * ReportedWarnings captures reports and sets what a report returns, ScriptedUser answers message
 * boxes, and TempDataFolder holds the INI file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/classlib/error_class.h"
#include "platform/classlib/error_status_class.h"
#include "platform/classlib/fuzzy_class.h"
#include "platform/classlib/ini_class.h"
#include "platform/runtime/core/thread_error.h"
#include "tests/platform/classlib/reported_warnings.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

// Procedures nest on a thread and each thread has its own.
TEST(ErrorClass, ProcedureNamesNestPerThread) {
    ErrorClass& errors = currentErrors();
    errors.SetProcedureName("BrowseINLoc");
    errors.SetProcedureName("UpdateINLoc");
    std::string elsewhere = "unset";
    // The other thread reads the same ErrorClass object yet sees no name, so names are kept per
    // thread.
    std::thread other([&] { elsewhere = errors.GetProcedureName(); });
    other.join();
    EXPECT_EQ(elsewhere, "");
    EXPECT_EQ(errors.GetProcedureName(), "UpdateINLoc");
    errors.ClearProcedureName();
    EXPECT_EQ(errors.GetProcedureName(), "BrowseINLoc");
    errors.ClearProcedureName();
    // Popping an empty stack leaves the name empty.
    errors.ClearProcedureName();   // one too many does no harm
    EXPECT_EQ(errors.GetProcedureName(), "");
}

TEST(ErrorClass, ReportsGoToTheInstalledReporterWithTheProcedure) {
    // Built with 2, the value ThrowMessage is expected to hand back below.
    test::ReportedWarnings warnings(2);
    ErrorClass errors;
    errors.SetProcedureName("UpdateINMaster");
    EXPECT_EQ(errors.ThrowMessage(Msg::TransactionFrame, "Delete", "INMaster"), 2);
    errors.ClearProcedureName();
    ASSERT_EQ(warnings.all().size(), 1u);
    EXPECT_EQ(warnings.all()[0].number, Msg::TransactionFrame);
    EXPECT_EQ(warnings.all()[0].text1, "Delete");
    EXPECT_EQ(warnings.all()[0].text2, "INMaster");
    EXPECT_EQ(warnings.all()[0].procedure, "UpdateINMaster");
    // The message number is also kept as the last message in ErrorStatusClass.
    EXPECT_EQ(ErrorStatusClass::current().lastMessage, Msg::TransactionFrame);
}

// Without a reporter of the module: the runtime's error text and code, then what failed.
TEST(ErrorClass, TheDefaultReporterShowsTheRuntimeErrorAndTheOperation) {
    test::ScriptedUser user;
    // Answers the two message boxes, matched by a piece of their text.
    user.answerMessage("Record Not Found", 1).answerMessage("malformed", 1);
    setError(errors::recordNotFound, "INLoc");
    currentErrors().ThrowFile(Msg::RecordRetrievalError, "INLoc");
    setDriverError(11, "database disk image is malformed", "INLoc");
    currentErrors().ThrowFile(Msg::RecordRetrievalError, "INLoc");
    user.expectDone();
    ASSERT_EQ(user.messages().size(), 2u);
    // Runtime text, its code in parentheses, then the file name.
    EXPECT_EQ(user.messages()[0].request.text, "Record Not Found (35) INLoc");
    EXPECT_EQ(user.messages()[1].request.text, "database disk image is malformed (11) INLoc");
    // Clears the error state set above.
    clearError();
}

TEST(INIClass, ReadsWhatItWroteAndDefaultsWhatIsMissing) {
    test::TempDataFolder folder;
    INIClass ini;
    // Before Init, Fetch returns the given default.
    EXPECT_EQ(ini.Fetch("Preferences", "Item Browse Format", "none"), "none");   // not initialised
    ini.Init(folder.path() + "/krvin.ini");
    EXPECT_EQ(ini.Fetch("Preferences", "Item Browse Format", "none"), "none");
    EXPECT_TRUE(ini.Update("Preferences", "Item Browse Format", "#1#2"));
    // Section and key are matched without regard to case.
    EXPECT_EQ(ini.Fetch("preferences", "item browse format"), "#1#2");
    ini.Kill();
    // After Kill, Update fails.
    EXPECT_FALSE(ini.Update("Preferences", "Item Browse Format", "x"));
}

TEST(FuzzyClass, ScoresTheShareOfQueryWordsFound) {
    FuzzyClass fuzzy;
    fuzzy.Init();
    struct Case {
        const char* text;
        const char* query;
        int wordOnly;
        int score;
    };
    // Worked: 'bolt nut' finds one of two query words and scores 50. A full match scores 100, one
    // found word scores 99, and an empty query scores 0. 'Hex Bolts' still matches 'bolt' unless
    // WordOnly is 1.
    for (const Case& c : {Case{"Hex Bolt 1/2", "hex  bolt 1/2", 0, 100}, Case{"Hex Bolt 1/2", "bolt", 0, 99},
                          Case{"Hex Bolt 1/2", "bolt nut", 0, 50}, Case{"Hex Bolts", "bolt", 0, 99},
                          Case{"Hex Bolts", "bolt", 1, 0}, Case{"Hex Bolt", "", 0, 0}}) {
        fuzzy.SetOption(FuzzyOption::WordOnly, c.wordOnly);
        EXPECT_EQ(fuzzy.Match(c.text, c.query), c.score) << c.text << " / " << c.query;
    }
    // With IgnoreCase off, 'bolt' no longer matches 'Bolt', so the score drops to 0; WordOnly is
    // reset so only case differs.
    fuzzy.SetOption(FuzzyOption::IgnoreCase, 0);
    fuzzy.SetOption(FuzzyOption::WordOnly, 0);
    EXPECT_EQ(fuzzy.Match("Hex Bolt", "bolt"), 0);
}

}  // namespace
}  // namespace krv
