/*
 * Checks the temporary-file calls against a folder set for each test. GetTempPathA reports that
 * folder in module form with a trailing backslash, creates it for the owner only, and refuses one
 * that others may write to. GetTempFileNameA either creates a new, empty, owner-only file or, when
 * given a number, only forms the name. SetUp points the calls at a subfolder that does not exist
 * yet, and TearDown resets the setting.
 */
#include "platform/kits/os/temp_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>

#include "platform/kits/os/last_error.h"
#include "platform/kits/os/windows_types.h"
#include "platform/runtime/core/paths.h"
#include "tests/platform/kits/os/os_test_folder.h"

namespace krv {
namespace {

class TempFilesTest : public ::testing::Test {
protected:
    void SetUp() override { setTempFolder((folder_ / "private").string()); }
    void TearDown() override { setTempFolder({}); }
    TestFolder folder_;
};

unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Only the permission and special bits are kept, so the result can be compared with octal
    // modes such as 0700.
    return info.st_mode & 07777;
}

TEST_F(TempFilesTest, TempPathIsAPrivateFolderInModuleForm) {
    char buffer[261];
    std::uint32_t length = GetTempPathA(sizeof buffer, buffer);
    std::string expected = modulePath((folder_ / "private").string()) + "\\";
    EXPECT_EQ(std::string(buffer), expected);
    // On success the returned length leaves out the terminator.
    EXPECT_EQ(length, expected.size());
    EXPECT_EQ(modeOf(folder_ / "private"), 0700u);

    // Too small a buffer: the length needed with the terminator, nothing copied.
    char small[4] = "abc";
    EXPECT_EQ(GetTempPathA(sizeof small, small), expected.size() + 1);
    EXPECT_STREQ(small, "abc");
}

TEST_F(TempFilesTest, AFolderOthersMayWriteToIsRefused) {
    std::filesystem::create_directory(folder_ / "private");
    ::chmod((folder_ / "private").c_str(), 0777);
    char buffer[261];
    EXPECT_EQ(GetTempPathA(sizeof buffer, buffer), 0u);
    EXPECT_EQ(GetLastError(), winerror::accessDenied);
}

TEST_F(TempFilesTest, TempFileNamesAreCreatedExclusivelyAndPrivately) {
    char folder[261];
    ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
        char name[maxPath];
        std::uint32_t number = GetTempFileNameA(folder, "pdfwriter", 0, name);
        ASSERT_NE(number, 0u);
        std::string text = name;
        EXPECT_EQ(text.rfind(std::string(folder) + "pdf", 0), 0u) << text;  // prefix cut to three characters
        EXPECT_EQ(text.substr(text.size() - 4), ".TMP");
        std::string native = nativePath(text);
        EXPECT_TRUE(std::filesystem::exists(native));
        EXPECT_EQ(std::filesystem::file_size(native), 0u);
        EXPECT_EQ(modeOf(native), 0600u);
        names.insert(text);
    }
    // Three distinct names show that each call with number 0 made a new file instead of reusing
    // one.
    EXPECT_EQ(names.size(), 3u);
}

TEST_F(TempFilesTest, AGivenNumberOnlyFormsTheName) {
    char folder[261];
    ASSERT_GT(GetTempPathA(sizeof folder, folder), 0u);
    char name[maxPath];
    EXPECT_EQ(GetTempFileNameA(folder, "pdf", 0x1A2B, name), 0x1A2Bu);
    // The number is written in uppercase hexadecimal, so 0x1A2B gives pdf1A2B, placed after the
    // folder's trailing backslash.
    EXPECT_EQ(std::string(name), std::string(folder) + "pdf1A2B.TMP");
    EXPECT_FALSE(std::filesystem::exists(nativePath(name)));
}

TEST_F(TempFilesTest, AMissingFolderFails) {
    char name[maxPath];
    std::string missing = modulePath((folder_ / "gone").string());
    EXPECT_EQ(GetTempFileNameA(missing.c_str(), "pdf", 0, name), 0u);
    EXPECT_EQ(GetLastError(), winerror::pathNotFound);
}

}  // namespace
}  // namespace krv
