/*
 * Tests nativePath, which maps a module path with a drive letter, or a relative one, to a real
 * path under the drive root, and modulePath, which maps a real path back for display. The fixture
 * builds a Data tree with mixed-case names, points the drive root at it, and restores the drive
 * root and the current folder afterwards.
 */
#include "platform/runtime/core/paths.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

namespace fs = std::filesystem;

class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = temp_.string();
        fs::create_directories(root_ + "/Data/sub");
        touch("/Data/pick ticket.pdf");
        touch("/Data/sub/File.TPS");
        // report.txt and REPORT.TXT both exist, so a case-blind lookup has to prefer the spelling
        // that matches exactly.
        touch("/Data/report.txt");
        touch("/Data/REPORT.TXT");
        savedRoot_ = driveRoot();
        setDriveRoot(root_);
        savedFolder_ = fs::current_path();
    }
    void TearDown() override {
        fs::current_path(savedFolder_);
        setDriveRoot(savedRoot_);
    }
    void touch(const std::string& name) { std::ofstream(root_ + name) << "x"; }

    TempFolder temp_{"krv-paths"};
    std::string root_, savedRoot_;
    fs::path savedFolder_;
};

TEST_F(PathsTest, DrivePathsFindNamesWithoutRegardToCase) {
    // Existing parts take the case found on disk, missing parts keep the case as given, trailing
    // blanks are dropped, ".", ".." and doubled separators collapse, and ".." stops at the drive
    // root.
    const struct {
        const char* module;
        const char* native;  // under the drive root
    } cases[] = {
        {"C:\\DATA\\PICK TICKET.PDF", "/Data/pick ticket.pdf"},
        {"c:\\data\\Pick Ticket.pdf   ", "/Data/pick ticket.pdf"},       // trailing blanks of a field
        {"C:\\Data\\SUB\\file.tps", "/Data/sub/File.TPS"},
        {"C:\\Data\\New Report.PDF", "/Data/New Report.PDF"},            // a new file keeps its case
        {"C:\\data\\Missing\\Deeper\\X.tps", "/Data/Missing/Deeper/X.tps"},
        {"C:\\Data\\report.TXT", "/Data/REPORT.TXT"},
        {"C:\\Data\\report.txt", "/Data/report.txt"},                    // the exact name wins
        {"C:\\Data\\.\\sub\\..\\\\pick ticket.pdf", "/Data/pick ticket.pdf"},
        {"C:\\..\\..\\data", "/Data"},                                   // never above the drive root
        {"C:/Data/sub", "/Data/sub"},
    };
    for (const auto& c : cases) EXPECT_EQ(nativePath(c.module), root_ + c.native) << c.module;
}

TEST_F(PathsTest, RelativePathsStartFromTheCurrentFolder) {
    // Relative module paths resolve from the process's current folder, not from the drive root;
    // krvin.INI does not exist here, so its name keeps the case it was typed in.
    fs::current_path(root_ + "/Data");
    EXPECT_EQ(nativePath(".\\PICK TICKET.pdf"), root_ + "/Data/pick ticket.pdf");
    EXPECT_EQ(nativePath("Sub\\FILE.tps"), root_ + "/Data/sub/File.TPS");
    EXPECT_EQ(nativePath("..\\data\\sub"), root_ + "/Data/sub");
    EXPECT_EQ(nativePath("krvin.INI"), root_ + "/Data/krvin.INI");
}

TEST_F(PathsTest, ModuleFormForShowing) {
    EXPECT_EQ(modulePath(root_ + "/Data/pick ticket.pdf"), "C:\\Data\\pick ticket.pdf");
    EXPECT_EQ(modulePath(root_), "C:\\");
    // root_ + "x/y" shares the root's text as a prefix but is a sibling folder, so it must not be
    // shown with the C: form.
    EXPECT_FALSE(modulePath(root_ + "x/y").starts_with("C:")) << "a folder that only starts like the root";
    EXPECT_EQ(modulePath("sub/File.TPS"), "sub\\File.TPS");
    // A path under the root and one outside it must both come back unchanged from modulePath
    // followed by nativePath.
    for (const std::string& native : {root_ + "/Data/sub/File.TPS", std::string("/usr/share")})
        EXPECT_EQ(nativePath(modulePath(native)), native);
}

}  // namespace
}  // namespace krv
