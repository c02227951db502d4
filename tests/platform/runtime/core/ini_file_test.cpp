#include "platform/runtime/core/ini_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {
namespace {

namespace fs = std::filesystem;

// Spaced Key and its value carry surrounding blanks, so reads show that both are trimmed while
// rewriting other keys leaves this line as written; the upper-case .INI extension lets the tests
// open it as KRVIN.ini or krvin.ini to check case-blind file lookup.
const char* const sample =
    "; settings of the inventory module\r\n"
    "[Brentmoor Korvale]\r\n"
    "INImages=1\r\n"
    "INItems=\r\n"
    "  Spaced Key  =  two words  \r\n"
    "\r\n"
    "[Preferences]\r\n"
    "Item Browse Format=Grid\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.string();
        // The drive root and the current folder are process-wide, so both are saved here and
        // restored in TearDown; one test moves the current folder into the temporary one.
        savedRoot_ = driveRoot();
        savedFolder_ = fs::current_path();
        setDriveRoot(folder_);
        IniFile::setIniFolder("C:\\");
        // Binary mode writes the CRLF pairs exactly, which the byte-for-byte content comparisons
        // depend on.
        std::ofstream(folder_ + "/krvin.INI", std::ios::binary) << sample;
    }
    void TearDown() override {
        IniFile::setIniFolder("");
        fs::current_path(savedFolder_);
        setDriveRoot(savedRoot_);
    }
    std::string contents(const std::string& name) const {
        std::ifstream in(folder_ + "/" + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempFolder temp_{"krv-ini"};
    std::string folder_, savedRoot_;
    fs::path savedFolder_;
};

TEST_F(IniFileTest, ReadsWithDefaultsBlankValuesAndAnyCase) {
    const IniFile ini("C:\\KRVIN.ini");
    const struct {
        const char* section;
        const char* key;
        const char* expected;  // the default is always "dflt"
    } cases[] = {
        {"Brentmoor Korvale", "INImages", "1"},
        {"BRENTMOOR KORVALE", "inimages", "1"},
        {"Brentmoor Korvale", "INItems", ""},  // present but empty: blank, not the default
        {"Brentmoor Korvale", "spaced key", "two words"},
        {"Brentmoor Korvale", "Item Browse Format", "dflt"},  // a key of another section
        {"Preferences", "Item Browse Format", "Grid"},
        {"Preferences", "Missing", "dflt"},
        {"No Such Section", "INImages", "dflt"},
        {"Brentmoor Korvale", "", "dflt"},  // a blank name matches neither a comment nor a key
        {"", "INImages", "dflt"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ini.read(c.section, c.key, "dflt"), c.expected) << c.section << " / " << c.key;
    }
    EXPECT_EQ(IniFile("C:\\absent.ini").read("Preferences", "Item Browse Format", "dflt"), "dflt");
}

TEST_F(IniFileTest, WritesKeepTheRestOfTheFile) {
    fs::current_path(folder_);
    // Names the same krvin.INI by a relative path that climbs out of the temporary folder and back
    // in by its name, with backslashes; the bare "krvin.ini" used next reaches the same file.
    const IniFile ini(".\\..\\" + fs::path(folder_).filename().string() + "\\krvin.ini");
    ASSERT_TRUE(IniFile("krvin.ini").write("brentmoor korvale", "inimages", "0"));
    ASSERT_TRUE(ini.write("Brentmoor Korvale", "New Key", "added"));
    ASSERT_TRUE(ini.write("NetNotify", "Posting Alert", "0"));
    ASSERT_TRUE(ini.write("Preferences", "Item Browse Format", ""));

    // INImages is changed in place and keeps its original key case, New Key goes after the
    // section's last key and before its blank line, the unknown NetNotify section is appended
    // after a blank line, and an empty value is written as "Key=" instead of removing the key.
    EXPECT_EQ(contents("krvin.INI"),
              "; settings of the inventory module\r\n"
              "[Brentmoor Korvale]\r\n"
              "INImages=0\r\n"
              "INItems=\r\n"
              "  Spaced Key  =  two words  \r\n"
              "New Key=added\r\n"
              "\r\n"
              "[Preferences]\r\n"
              "Item Browse Format=\r\n"
              "\r\n"
              "[NetNotify]\r\n"
              "Posting Alert=0\r\n");
    EXPECT_EQ(ini.read("Preferences", "Item Browse Format", "dflt"), "");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST_F(IniFileTest, BlankNameIsWinIniInTheIniFolder) {
    // A blank name maps to WIN.INI in the INI folder, created with only this section and key
    // because it did not exist; a name of only blanks reads the same file.
    ASSERT_TRUE(IniFile("").write("Windows", "Device", "Printer"));
    EXPECT_EQ(contents("WIN.INI"), "[Windows]\r\nDevice=Printer\r\n");
    EXPECT_EQ(IniFile("  ").read("windows", "device", "none"), "Printer");
    EXPECT_EQ(IniFile("Win.ini").read("Windows", "Device", "none"), "Printer") << "a bare name is in the INI folder too";
}

TEST_F(IniFileTest, RefusedWritesChangeNothingAndSayWhy) {
    const IniFile ini("C:\\krvin.INI");
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {
        {"Preferences", "Item Browse Format", "two\r\nlines"},
        {"Pre\nferences", "Key", "v"},
        {"Preferences", "a=b", "v"},
        {"", "Key", "v"},
        // Names that would be written but never read back.
        {"Pre]ferences", "Key", "v"},
        {"Preferences", "[Key", "v"},
        {"Preferences", " ;Key", "v"},
    };
    // clearError runs first so that a code left by the previous case cannot satisfy the check;
    // each refused write must set fileSystemError and a driver message.
    for (const auto& r : refused) {
        clearError();
        EXPECT_FALSE(ini.write(r.section, r.key, r.value));
        EXPECT_EQ(errorCode(), errors::fileSystemError);
        EXPECT_FALSE(threadError().driverMessage.empty());
    }
    // Comparing with the sample afterwards shows that none of the refused writes changed the file.
    EXPECT_EQ(contents("krvin.INI"), sample);

    // A folder that does not exist gives fileNotFound instead of fileSystemError.
    EXPECT_FALSE(IniFile("C:\\No Folder\\x.ini").write("S", "K", "v"));
    EXPECT_EQ(errorCode(), errors::fileNotFound);
}

TEST_F(IniFileTest, ConcurrentWritersLoseNoKey) {
    const IniFile ini("C:\\krvin.INI");
    std::vector<std::thread> writers;
    // Six threads each write 25 distinct keys into the same new section; all 150 must read back
    // afterwards, along with the untouched Preferences key, so no write may replace the file from
    // a copy that lacks another thread's keys.
    for (int t = 0; t < 6; ++t) {
        writers.emplace_back([&ini, t] {
            for (int k = 0; k < 25; ++k) ini.write("Load", "T" + std::to_string(t) + "K" + std::to_string(k), "v");
        });
    }
    for (std::thread& writer : writers) writer.join();
    for (int t = 0; t < 6; ++t) {
        for (int k = 0; k < 25; ++k) {
            ASSERT_EQ(ini.read("Load", "T" + std::to_string(t) + "K" + std::to_string(k)), "v");
        }
    }
    EXPECT_EQ(ini.read("Preferences", "Item Browse Format"), "Grid");
}

}  // namespace
}  // namespace krv
