#include "platform/runtime/data/data_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

// A data folder given relative to the current folder names the same place after the
// process moves elsewhere: it is made absolute when it is set.
TEST(DataSession, ARelativeDataFolderIsMadeAbsoluteWhenItIsSet) {
    TempFolder temp("krv-data-session");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(temp.path() / "bench-company");
    std::filesystem::current_path(temp.path());
    const std::string expected = (std::filesystem::current_path() / "bench-company").string();
    for (const char* given : {"bench-company", "./bench-company/", "sub/../bench-company"}) {
        setDataFolder(given);
        EXPECT_EQ(dataFolder(), expected) << given;
    }
    std::filesystem::current_path(before);
    EXPECT_EQ(dataFolder(), expected);
    setDataFolder("");
    EXPECT_TRUE(dataFolder().empty());
}

}  // namespace
}  // namespace krv
