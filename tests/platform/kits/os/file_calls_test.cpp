/*
 * Drives the Windows-style file calls against real files in a fresh folder, naming each file in
 * module form with backslashes. One test follows a handle through open, size, reads and close,
 * then checks that each call fails on the closed handle. The others check the error that each
 * failed open reports through GetLastError, and that _lcreat empties an existing file or creates a
 * new one.
 */
#include "platform/kits/os/file_calls.h"

#include <gtest/gtest.h>

#include "platform/kits/os/last_error.h"
#include "platform/runtime/core/paths.h"
#include "tests/platform/kits/os/os_test_folder.h"

namespace krv {
namespace {

std::string moduleForm(const std::filesystem::path& native) { return modulePath(native.string()); }

TEST(FileCalls, ReadsAWholeFileThroughAHandle) {
    TestFolder folder;
    writeFile(folder / "Model.u3d", "0123456789");
    // The module names the file in another case and in Windows form.
    std::string name = moduleForm(folder.path()) + "\\MODEL.U3D";

    WinHandle file = CreateFileA(name.c_str(), genericRead, fileShareRead, nullptr, openExisting, fileAttributeNormal, 0);
    ASSERT_NE(file, invalidHandleValue);
    EXPECT_GT(file, 0);
    // Set to a nonzero value first, so the test shows that GetFileSize writes the high half, which
    // is zero for this 10-byte file.
    std::uint32_t high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 10u);
    EXPECT_EQ(high, 0u);

    char buffer[16] = {};
    std::uint32_t read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(std::string(buffer, read), "0123456789");
    // A read at the end of the file still succeeds and reports zero bytes; ReadFile returns false
    // only further down, for the closed handle.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u);  // end of file

    EXPECT_TRUE(CloseHandle(file));
    // The second close must fail and set invalidHandle, and every call after it must reject the
    // dead handle as well.
    EXPECT_FALSE(CloseHandle(file));
    EXPECT_EQ(GetLastError(), winerror::invalidHandle);
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));
    EXPECT_EQ(GetFileSize(file, nullptr), invalidFileSize);
}

TEST(FileCalls, OpenFailuresGiveTheWindowsReason) {
    TestFolder folder;
    std::string base = moduleForm(folder.path());
    struct Case {
        std::string name;
        std::uint32_t disposition;
        std::uint32_t error;
    };
    writeFile(folder / "there.txt", "x");
    // A missing file and a missing folder give different codes, while an unknown disposition value
    // and an empty name are both invalid parameters.
    const Case cases[] = {
        {base + "\\missing.txt", openExisting, winerror::fileNotFound},
        {base + "\\no folder\\missing.txt", openExisting, winerror::pathNotFound},
        {base + "\\there.txt", createNew, winerror::fileExists},
        {base + "\\there.txt", 99, winerror::invalidParameter},
        {"", openExisting, winerror::invalidParameter},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreateFileA(c.name.c_str(), genericRead, 0, nullptr, c.disposition, 0, 0), invalidHandleValue) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST(FileCalls, LcreatMakesAnEmptyFileAndEmptiesAnOldOne) {
    TestFolder folder;
    writeFile(folder / "page0001.wmf", "old contents");
    std::string existing = moduleForm(folder.path()) + "\\page0001.wmf";
    std::string fresh = moduleForm(folder.path()) + "\\page0002.wmf";

    for (const auto& name : {existing, fresh}) {
        WinHandle file = _lcreat(name.c_str(), 0);
        ASSERT_NE(file, invalidHandleValue) << name;
        EXPECT_EQ(_lclose(file), 0);
        // _lclose returns 0 on success and invalidHandleValue when the same handle is closed a
        // second time.
        EXPECT_EQ(_lclose(file), invalidHandleValue);
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "page0001.wmf"), 0u);
    EXPECT_EQ(std::filesystem::file_size(folder / "page0002.wmf"), 0u);
    EXPECT_EQ(_lcreat((moduleForm(folder.path()) + "\\nowhere\\p.wmf").c_str(), 0), invalidHandleValue);
    EXPECT_EQ(GetLastError(), winerror::pathNotFound);
}

}  // namespace
}  // namespace krv
