/*
 * These tests cover the library's exported life-cycle entries. LibraryLoad makes the library's own
 * error and INI objects current and sets up the kits and shared file managers. INIT and KILL each
 * act once and pass on to the sibling libraries, which the suite call log records. Host objects
 * given to INIT replace the library's own until unload. Other tests cover per-thread error status,
 * net trace lines chosen by command-line switches, the auto entry data file path, and a halt that
 * rolls back and closes files before the halt hook runs.
 */
#include "frame/life_cycle.h"

#include <gtest/gtest.h>

#include <thread>

#include "frame/library_objects.h"
#include "frame/module_hooks.h"
#include "frame/shared_file_managers.h"
#include "platform/kits/autoentry/auto_entry_store.h"
#include "platform/kits/nettrace/net_trace.h"
#include "platform/kits/os/process_info.h"
#include "platform/runtime/core/halt.h"
#include "platform/runtime/data/transaction.h"
#include "records/file_managers.h"
#include "suite/call_log.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"

namespace krv {
namespace {

using Lines = std::vector<std::string>;

// The siblings appear in this order in the call log; siblingEntries builds the expected entries,
// for example "KRVDATA:INIT".
const Lines siblings = {"KRVDATA", "KRVMISC", "KRVJC", "KRVAP", "KRVAR", "KRVEQ", "KRVGL"};

Lines loggedEntries() {
    Lines entries;
    for (const suite::SiblingCall& call : suite::callLog()) entries.push_back(call.entry);
    return entries;
}

Lines siblingEntries(const char* suffix) {
    Lines entries;
    for (const std::string& library : siblings) entries.push_back(library + ":" + suffix);
    return entries;
}

// Each test loads the library afresh (as the host does after loading it) and unloads it.
class LifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing the command line, trace and call log before loading means only this load's own
        // output is counted.
        setCommandLine("");
        netTrace().clear();
        suite::clearCallLog();
        KRVIN_LibraryLoad();
        KRVIN_ThreadStart();
    }
    void TearDown() override { KRVIN_LibraryUnload(); }
};

TEST_F(LifeCycleTest, LoadMakesTheLibrarysObjectsCurrentAndSetsUpTheKits) {
    ASSERT_NE(CurrentErrors, nullptr);
    ASSERT_NE(CurrentINI, nullptr);
    EXPECT_EQ(&currentErrors(), CurrentErrors);
    EXPECT_EQ(SpellLanguage, "en_US");
    EXPECT_EQ(SpellIniName, currentFolder() + "\\sol.ini");
    EXPECT_EQ(autoEntryStore().dataFile(), autoEntryDataFile(currentFolder()));
    // Loading alone calls no sibling.
    EXPECT_TRUE(loggedEntries().empty());
    EXPECT_EQ(sharedFileManagers().size(), sharedFileCount);
    EXPECT_EQ(sharedFileManagers().front().name, "GLMASTER");
    EXPECT_EQ(sharedFileManagers().back().manager, &AccessINPriceAlias);
}

TEST_F(LifeCycleTest, TheAutoEntryObjectIsSwitchedAndTakesTheDataFileOfTheFolderGiven) {
    for (const bool on : {false, true}) {
        resetLibraryAutoEntry(on, "C:\\Data\\DEMO");
        EXPECT_EQ(autoEntryStore().on(), on);
        EXPECT_EQ(autoEntryStore().dataFile(), "C:\\Data\\DEMO\\EasyAutoEntry.tps");
    }
}

TEST_F(LifeCycleTest, InitWithoutObjectsKeepsTheLibrarysOwnAndPassesNothingOn) {
    ErrorClass* own = CurrentErrors;
    INIClass* ownIni = CurrentINI;
    KRVIN_INIT(nullptr, nullptr);
    EXPECT_EQ(CurrentErrors, own);
    EXPECT_EQ(CurrentINI, ownIni);
    for (const SharedFileManager& shared : sharedFileManagers()) {
        if (shared.manager) {
            EXPECT_EQ(&shared.manager->Errors(), own) << shared.name;
        }
    }
    // Each sibling receives INIT, and with null arguments neither object is passed on.
    EXPECT_EQ(loggedEntries(), siblingEntries("INIT"));
    for (const suite::SiblingCall& call : suite::callLog()) {
        EXPECT_FALSE(call.errorsGiven || call.iniGiven) << call.entry;
    }
}

TEST_F(LifeCycleTest, InitActsOnceAndTheHostsObjectsReplaceTheLibrarys) {
    ErrorClass hostErrors;
    INIClass hostIni;
    KRVIN_INIT(&hostErrors, &hostIni);
    EXPECT_EQ(CurrentErrors, &hostErrors);
    EXPECT_EQ(CurrentINI, &hostIni);
    EXPECT_EQ(&AccessINMaster.Errors(), &hostErrors);
    ASSERT_EQ(suite::callLog().size(), siblings.size());
    EXPECT_TRUE(suite::callLog().front().errorsGiven && suite::callLog().front().iniGiven);

    ErrorClass otherErrors;
    // A second INIT changes nothing: the objects stay the host's and no sibling is called again.
    KRVIN_INIT(&otherErrors, nullptr);
    EXPECT_EQ(CurrentErrors, &hostErrors);
    EXPECT_EQ(suite::callLog().size(), siblings.size());
    // The host's objects are its own: the library lets go of them at unload.
    KRVIN_LibraryUnload();
    EXPECT_EQ(CurrentErrors, nullptr);
    EXPECT_NE(&AccessINMaster.Errors(), &hostErrors);
    // The library is reloaded so that the fixture's TearDown unloads a loaded library.
    KRVIN_LibraryLoad();
}

TEST_F(LifeCycleTest, KillActsOnceEvenBeforeInit) {
    KRVIN_KILL();
    KRVIN_KILL();
    EXPECT_EQ(loggedEntries(), siblingEntries("KILL"));
    KRVIN_INIT(nullptr, nullptr);
    EXPECT_EQ(loggedEntries().size(), 2 * siblings.size());
}

TEST_F(LifeCycleTest, UnloadLeavesNoManagerOnTheDestroyedErrorObject) {
    // INIT on a host thread that is still running when the library unloads.
    std::atomic<int> stage{0};
    ErrorClass* seen = nullptr;
    ErrorClass* afterUnload = nullptr;
    std::thread host([&] {
        KRVIN_ThreadStart();
        KRVIN_INIT(nullptr, nullptr);
        seen = &AccessINLoc.Errors();
        stage = 1;
        while (stage != 2) std::this_thread::yield();
        afterUnload = &AccessINLoc.Errors();
        KRVIN_ThreadEnd();
    });
    while (stage != 1) std::this_thread::yield();
    ErrorClass* own = CurrentErrors;
    KRVIN_LibraryUnload();
    stage = 2;
    host.join();
    EXPECT_EQ(seen, own);
    // After unload, the manager on the still-running thread no longer points at the destroyed
    // object but at currentErrors().
    EXPECT_NE(afterUnload, own);
    EXPECT_EQ(afterUnload, &currentErrors());
    KRVIN_LibraryLoad();
}

TEST_F(LifeCycleTest, ErrorsReportedOnAThreadUseThatThreadsStatus) {
    ErrorClass* errors = CurrentErrors;
    errors->SetProcedureName("BrowseINLoc");
    std::string onOtherThread = "unset";
    std::thread other([&] {
        KRVIN_ThreadStart();
        errors->SetProcedureName("UpdateINLoc");
        onOtherThread = ThreadErrorStatus().procedureName();
        KRVIN_ThreadEnd();
    });
    other.join();
    EXPECT_EQ(onOtherThread, "UpdateINLoc");
    // Each thread keeps its own procedure name, even though both set it through the same error
    // object.
    EXPECT_EQ(ThreadErrorStatus().procedureName(), "BrowseINLoc");
    // Clearing the name keeps later reports on this thread from carrying it.
    errors->ClearProcedureName();
}

TEST_F(LifeCycleTest, TheClassLibrarysErrorsShowTheStandardWarnings) {
    test::ScriptedUser user;
    // Error 35 on INLoc raises one message, which the scripted user answers with 1; its title must
    // be the record retrieval warning.
    user.answerMessage("attempting to access a record from the INLoc file", 1);
    CurrentErrors->ThrowFile(35, "INLoc");
    ASSERT_EQ(user.messages().size(), 1u);
    EXPECT_EQ(user.messages()[0].request.title, "Record Retrieval Error");
}

TEST(LifeCycleTrace, TraceLinesFollowTheCommandLineSwitches) {
    struct Case {
        const char* commandLine;
        std::size_t atLoad;
        std::size_t atUnload;
    };
    // /netnolog silences /netall, /NetErrors (in any case) and /nettalklog each give four lines at
    // load and three at unload, and /net alone gives none.
    for (const Case& c : {Case{"krvhost /netnolog /netall", 0, 0}, Case{"krvhost /NetErrors", 4, 3},
                          Case{"krvhost /nettalklog", 4, 3}, Case{"krvhost /net", 0, 0}}) {
        SCOPED_TRACE(c.commandLine);
        KRVIN_SetCommandLine(c.commandLine);
        netTrace().clear();
        KRVIN_LibraryLoad();
        Lines loaded = netTrace().lines();
        EXPECT_EQ(loaded.size(), c.atLoad);
        KRVIN_LibraryUnload();
        Lines all = netTrace().lines();
        EXPECT_EQ(all.size() - loaded.size(), c.atUnload);
        EXPECT_FALSE(netTrace().callBackWindowOpen());
        if (c.atLoad) {
            EXPECT_EQ(loaded, (Lines{"[Nettalk Template] NetTalk Template version 8.25",
                                     "[Nettalk Template] NetTalk Template using KRV runtime 8.0",
                                     "[Nettalk Template] NetTalk Object version 8.25",
                                     "[Nettalk Template] ABC Template Chain"}));
            EXPECT_EQ(all.back(), "[Nettalk Template] Closing Down NetTalk (Object) version 8.25");
        }
    }
    // Passing null clears the switches so later tests start without them.
    KRVIN_SetCommandLine(nullptr);
}

TEST(AutoEntryDataFile, OneBackslashBetweenFolderAndFile) {
    EXPECT_EQ(autoEntryDataFile("C:\\Korvale"), "C:\\Korvale\\EasyAutoEntry.tps");
    // Trailing spaces on the folder are dropped, and a folder already ending in a backslash gets
    // no second one.
    EXPECT_EQ(autoEntryDataFile("C:\\Korvale   "), "C:\\Korvale\\EasyAutoEntry.tps");
    EXPECT_EQ(autoEntryDataFile("C:\\"), "C:\\EasyAutoEntry.tps");
    EXPECT_EQ(autoEntryDataFile("\\"), "\\EasyAutoEntry.tps");
}

TEST(LibraryHalt, AHaltRollsBackTheOpenTransactionAndClosesFilesFirst) {
    test::TempDataFolder folder;
    ASSERT_EQ(INLoc.open(), 0);
    // setHaltHook returns the previous hook; it is kept so the new hook can chain to it and the
    // test can restore it.
    auto previous = std::make_shared<HaltHook>(setHaltHook({}));
    bool closedFirst = false;
    setHaltHook([previous, &closedFirst](int code, std::string_view message) {
        if (*previous) (*previous)(code, message);
        // This records whether the transaction was rolled back and INLoc closed before the hook
        // ran; throwHalt then raises HaltException.
        closedFirst = !transactionActive() && !INLoc.isOpen();
        throwHalt(code, message);
    });
    KRVIN_LibraryLoad();
    ASSERT_EQ(beginTransaction(1, {&INLoc}), 0);
    INL.LocationID = "MAIN";
    ASSERT_EQ(INLoc.add(), 0);

    test::ScriptedUser user;
    user.answerMessage("accessing INLoc", 1);
    EXPECT_THROW(CurrentErrors->ThrowFile(1, "INLoc"), HaltException);
    EXPECT_TRUE(closedFirst);
    KRVIN_LibraryUnload();
    setHaltHook(*previous);

    ASSERT_EQ(INLoc.open(), 0);
    INL.LocationID = "MAIN";
    // After reopening, get returns 35 for MAIN, so the add made inside the rolled-back transaction
    // left no record.
    EXPECT_EQ(INLoc.get(INL.KeyLocationID), 35);
    EXPECT_EQ(INLoc.close(), 0);
}

}  // namespace
}  // namespace krv
