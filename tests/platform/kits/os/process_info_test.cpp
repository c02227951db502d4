/*
 * Checks that the current folder is reported in module form and maps back to the native path, and
 * that the command line is exactly what the host last set.
 */
#include "platform/kits/os/process_info.h"

#include <gtest/gtest.h>

#include "platform/runtime/core/paths.h"
#include "tests/platform/kits/os/os_test_folder.h"

namespace krv {
namespace {

TEST(ProcessInfo, CurrentFolderInModuleForm) {
    TestFolder folder;
    auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    std::string shown = currentFolder();
    // Restored at once, before any check runs, so later tests start from the original folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(shown, modulePath(folder.path().string()));
    EXPECT_EQ(nativePath(shown), folder.path().string());
}

TEST(ProcessInfo, CommandLineIsWhatTheHostSet) {
    setCommandLine("korvale.exe /neterrors");
    EXPECT_EQ(commandLine(), "korvale.exe /neterrors");
    setCommandLine({});
    EXPECT_EQ(commandLine(), "");
}

}  // namespace
}  // namespace krv
