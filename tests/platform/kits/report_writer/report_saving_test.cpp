/*
 * Checks how the report writer kit loads and saves report files in a temporary folder: saves over
 * another station's change, concurrent stores, size limits, the wording of failure messages and
 * the removal of left-over temporaries. kitOn builds a CRuntimeReport on a file of the folder and
 * loads it when present, saveNamed stores a one-control report under a new name through
 * SaveReport, and stored parses what is now on disk. Expected dialogs are scripted on the
 * fixture's ScriptedUser, and the fixture pushes a binding scope for each test and pops it
 * afterwards.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/kits/report_writer/report_file.h"
#include "platform/kits/report_writer/report_file_store.h"
#include "platform/kits/report_writer/runtime_report.h"
#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/support/scripted_user.h"

namespace krv::reportwriter {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as raw bytes into a string.
std::string contentOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A report of one text control in its detail band, named `name`.
ReportFile namedReport(const std::string& name) {
    ControlSpec text;
    text.text = "Items";
    text.width = 1000;
    text.height = 200;
    ReportFile report;
    report.name = name;
    report.bands = {{BandKind::Detail, "", 250, {text}}};
    return report;
}

class ReportSavingTest : public ::testing::Test {
protected:
    ReportSavingTest() { Bindings::current().pushScope(); }
    ~ReportSavingTest() override { Bindings::current().popScope(); }

    // A kit object on `file` of the folder, loaded when the file is there.
    std::unique_ptr<CRuntimeReport> kitOn(const std::string& file) {
        // Construct runs before the paths are set; a file already on disk is loaded, failing the
        // test if it does not load, so later saves start from what was read.
        auto kit = std::make_unique<CRuntimeReport>();
        kit->Construct();
        kit->SearchPath = modulePath(folder.string());
        kit->FileName = modulePath((folder / file).string());
        if (fs::exists(folder / file)) {
            EXPECT_TRUE(kit->LoadReport());
        }
        return kit;
    }
    // Saves the kit's report under a new name.
    static bool saveNamed(CRuntimeReport& kit, const std::string& name) {
        // Sets both the layout's name and ReportName, so stored(...).name shows whose save reached
        // the file.
        kit.Layout = namedReport(name);
        kit.ReportName = name;
        return kit.SaveReport();
    }
    ReportFile stored(const std::string& file) const {
        ReportFile report;
        std::string error;
        // Parses the file as it is on disk now, failing the test with the reader's error text if
        // it does not parse.
        EXPECT_TRUE(readReportFile(contentOf(folder / file), report, error)) << error;
        return report;
    }

    TempFolder folder{"krv-report-saving"};
    test::ScriptedUser user;
};

TEST_F(ReportSavingTest, ASaveOverAnotherDesignersChangeAsksAndReplacesOnlyWhenTold) {
    // Both kits read the same First file; theirs saves first, so mine's next save lands on a
    // change it never read.
    writeFile(folder / "Items.krvrpt", reportFileText(namedReport("First")));
    auto mine = kitOn("Items.krvrpt");
    auto theirs = kitOn("Items.krvrpt");
    ASSERT_TRUE(saveNamed(*theirs, "Theirs"));

    user.answerMessage("Record Changed By Another Station", 2);  // Cancel
    EXPECT_FALSE(saveNamed(*mine, "Mine"));
    user.expectDone();
    EXPECT_EQ(stored("Items.krvrpt").name, "Theirs") << "their change is kept";

    user.answerMessage("Replace it with this design?", 1);
    EXPECT_TRUE(saveNamed(*mine, "Mine"));
    user.expectDone();
    EXPECT_EQ(stored("Items.krvrpt").name, "Mine");

    EXPECT_TRUE(saveNamed(*mine, "Mine again")) << "a save over one's own save asks nothing";
    user.expectDone();
    EXPECT_EQ(stored("Items.krvrpt").name, "Mine again");
}

TEST_F(ReportSavingTest, OfTwoStationsSavingOverTheSameReadExactlyOneSavesAndNoChangeIsLostSilently) {
    const fs::path file = folder / "Items.krvrpt";
    // Fifty rounds give the two threads many chances to interleave their stores differently.
    for (int round = 0; round < 50; ++round) {
        const std::string read = reportFileText(namedReport("Round " + std::to_string(round)));
        writeFile(file, read);
        std::atomic<int> ready{0};
        StoreResult results[2]{};
        std::vector<std::thread> stations;
        stations.reserve(2);
        for (int s = 0; s < 2; ++s)
            stations.emplace_back([&, s] {
                const std::string text = reportFileText(namedReport("Station " + std::to_string(s)));
                // Each thread builds its text, then spins until both are ready, so the two
                // storeReportFile calls start as close together as possible.
                ++ready;
                while (ready < 2) std::this_thread::yield();
                std::optional<std::string> now;
                std::string error;
                // Both stations pass the same earlier text `read` as what they replace; `now` and
                // `error` are not checked here.
                results[s] = storeReportFile(file, text, read, now, error, reportFolderLimitBytes());
            });
        for (std::thread& t : stations) t.join();
        // Exactly one store may report Saved; the other must report Changed and the file must hold
        // the winner's name, so no change is lost without a report.
        ASSERT_EQ((results[0] == StoreResult::Saved) + (results[1] == StoreResult::Saved), 1) << "round " << round;
        const int winner = results[0] == StoreResult::Saved ? 0 : 1;
        EXPECT_EQ(results[1 - winner], StoreResult::Changed);
        EXPECT_EQ(stored("Items.krvrpt").name, "Station " + std::to_string(winner));
    }
}

TEST_F(ReportSavingTest, AReportTheReaderWouldRefuseIsNotSaved) {
    // Each control passes on its own; together they make a file larger than the reader opens.
    ControlSpec text;
    // 5 bands of 256 controls with kMaxTextLength characters each; SaveReport must refuse with the
    // reader's 1024 KB limit and leave no file behind.
    text.text = std::string(kMaxTextLength, 'x');
    text.width = 1000;
    text.height = 10;
    ReportFile big;
    big.name = "Big";
    for (int b = 0; b < 5; ++b) big.bands.push_back({BandKind::Detail, "", 250, std::vector<ControlSpec>(256, text)});
    std::string error;
    ASSERT_TRUE(checkReportFile(big, error)) << error;
    auto kit = kitOn("Big.krvrpt");
    kit->Layout = big;
    kit->ReportName = "Big";
    user.answerMessage("the report would not open again: the file is larger than 1024 KB", 1);
    EXPECT_FALSE(kit->SaveReport());
    user.expectDone();
    EXPECT_FALSE(fs::exists(folder / "Big.krvrpt"));
}

// A person may use the designer from a browser on another computer: the messages of a
// failed open or save name the file, never the host's folder it is kept in.
TEST_F(ReportSavingTest, AFailedOpenOrSaveNamesTheFileNotItsFolder) {
    // A lone brace is not a report file; the load message starts with the file name and a |
    // separator.
    writeFile(folder / "Broken.krvrpt", "{");
    CRuntimeReport kit;
    kit.Construct();
    kit.SearchPath = modulePath(folder.path().string());
    kit.FileName = modulePath((folder / "Broken.krvrpt").string());
    user.answerMessage("Broken.krvrpt|not a report file", 1);
    EXPECT_FALSE(kit.LoadReport());
    // Two saves that must fail: a folder already sits at the target name, and the second target
    // lies in a folder that does not exist.
    fs::create_directory(folder / "Report.krvrpt");  // a folder where the file would go
    for (const char* unwritable : {"Report.krvrpt", "gone/Report.krvrpt"}) {
        kit.FileName = modulePath((folder / unwritable).string());
        kit.Layout = namedReport("Report");
        kit.ReportName = "Report";
        user.answerMessage("Report.krvrpt|", 1);
        EXPECT_FALSE(kit.SaveReport()) << unwritable;
    }
    user.expectDone();
    // The whole dialog transcript must not contain the temporary folder's own name.
    EXPECT_THAT(user.transcriptText(), ::testing::Not(::testing::HasSubstr(folder.path().filename().string())));
}

// The report folder holds at most what ReportWriter.ini allows: a save beyond it is refused
// with a message and writes nothing.
TEST_F(ReportSavingTest, ASaveBeyondTheReportFoldersLimitIsRefused) {
    IniFile::setIniFolder(modulePath(folder.path().string()));
    // A 1 MB limit with a file of 2^20 - 100 = 1,048,476 bytes leaves 100 bytes, which the new
    // report passes, so the save is refused and writes nothing; once the old file is removed the
    // same save succeeds.
    ASSERT_TRUE(IniFile(kReportWriterIni).write("Limits", "ReportFolderMB", "1"));
    writeFile(folder / "Old report.krvrpt", std::string((1 << 20) - 100, ' '));
    auto kit = kitOn("Items.krvrpt");
    user.answerMessage("Items.krvrpt|the report folder would take more than its 1 MB", 1);
    EXPECT_FALSE(saveNamed(*kit, "Items"));
    user.expectDone();
    EXPECT_FALSE(fs::exists(folder / "Items.krvrpt"));
    fs::remove(folder / "Old report.krvrpt");
    EXPECT_TRUE(saveNamed(*kit, "Items"));
    EXPECT_EQ(stored("Items.krvrpt").name, "Items");
    IniFile::setIniFolder("");
}

TEST_F(ReportSavingTest, OpeningTheDesignerRemovesTheTemporariesOfKilledSavesOnly) {
    // Removed names are a report file name followed by a dot and six letters or digits, with the
    // extension in either case; kept are the report itself, another extension with the same
    // suffix, a three-letter suffix and a suffix holding a hyphen.
    const std::vector<std::string> left = {"Items.krvrpt.Ab3dE9", "Other.KRVRPT.x1y2z3"};
    const std::vector<std::string> kept = {"Items.krvrpt", "notes.txt.Ab3dE9", "Items.krvrpt.bak",
                                           "Items.krvrpt.ab-cd9"};
    for (const std::string& name : left) writeFile(folder / name, "part of a report");
    for (const std::string& name : kept) writeFile(folder / name, "{}");
    auto kit = kitOn("Missing.krvrpt");
    int designed = 0;
    // The designer hook counts its calls and returns 2; EditPage must call it exactly once, and by
    // then the temporaries are gone.
    kit->designer = [&](CRuntimeReport&) { return ++designed, 2L; };
    kit->EditPage();
    EXPECT_EQ(designed, 1);
    for (const std::string& name : left) EXPECT_FALSE(fs::exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(fs::exists(folder / name)) << name;
}

}  // namespace
}  // namespace krv::reportwriter
