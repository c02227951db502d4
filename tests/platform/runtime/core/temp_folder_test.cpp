/*
 * Tests a scoped temporary folder: where it is made (a configured base, or else TMPDIR), its
 * owner-only permissions, unique names when many are made at once, removal with all its contents
 * when its last owner goes, and how failure is reported. The fixture makes its own TempFolder as
 * the base and installs it with setTempFolder before each test, so every folder a test makes lands
 * inside it. TempFolder::create reports failure through an empty optional and an error string,
 * while the constructor throws.
 */
#include "platform/runtime/core/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace krv {
namespace {

// Keeps only the permission bits of st_mode, so 0700 and 0600 compare without the file-type bits.
unsigned modeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Each test works under a base folder of its own, given as the configured temporary folder.
class TempFolderTest : public ::testing::Test {
protected:
    // base_ was built before this call, so it sits in the default base, and only the folders made
    // in the test body become its children.
    void SetUp() override { setTempFolder(base_.string()); }
    // An empty setting restores the default base, so tests outside this fixture are not sent into
    // a folder that is about to be removed.
    void TearDown() override { setTempFolder({}); }
    TempFolder base_{"krv-temp-folder-test"};
};

TEST_F(TempFolderTest, IsAPrivateFolderUnderTheConfiguredOneWithPrivateFiles) {
    std::string error;
    std::optional<TempFolder> folder = TempFolder::create("pages", error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(folder->path().parent_path(), base_.path());
    // rfind at position 0 is a prefix test: the name must start with the stem followed by a dash.
    EXPECT_EQ(folder->path().filename().string().rfind("pages-", 0), 0u);
    EXPECT_EQ(modeOf(folder->path()), 0700u);

    // Two files from the same stem and suffix must get distinct names, keep the suffix, be
    // owner-only and start empty.
    std::optional<std::filesystem::path> first = folder->createFile("page", ".wmf", error);
    std::optional<std::filesystem::path> second = folder->createFile("page", ".wmf", error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(*first, *second);
    EXPECT_EQ(first->extension(), ".wmf");
    EXPECT_EQ(modeOf(*first), 0600u);
    EXPECT_EQ(std::filesystem::file_size(*first), 0u);
}

TEST_F(TempFolderTest, FoldersMadeAtOnceNeverShareAName) {
    // 8 threads making 10 folders each give 80 folders, and the set of their paths holds 80
    // entries only if no two share a name.
    constexpr int threads = 8, each = 10;
    std::vector<std::vector<TempFolder>> made(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&made, t] {
            // Each thread appends only to its own vector, so the threads share no container.
            for (int i = 0; i < each; ++i) made[static_cast<std::size_t>(t)].emplace_back("report");
        });
    }
    for (std::thread& worker : workers) worker.join();
    std::set<std::filesystem::path> names;
    for (const auto& folders : made) {
        for (const TempFolder& folder : folders) names.insert(folder.path());
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(threads * each));
}

TEST_F(TempFolderTest, IsRemovedWithItsFilesOnEveryWayOut) {
    // A nested folder holding a file makes the removal prove that it is recursive.
    auto fill = [](const TempFolder& folder) {
        std::ofstream(folder / "left.txt") << "left behind";
        std::filesystem::create_directory(folder / "sub");
        std::ofstream(folder / "sub" / "deeper.txt") << "deeper";
    };
    std::filesystem::path seen;
    auto returnEarly = [&](bool early) {
        TempFolder folder("early");
        seen = folder.path();
        fill(folder);
        if (early) return 1;
        return 2;
    };
    // The folder's destructor runs on the early return and takes the nested contents with it.
    EXPECT_EQ(returnEarly(true), 1);
    EXPECT_FALSE(std::filesystem::exists(seen));

    EXPECT_THROW(
        {
            TempFolder folder("thrown");
            seen = folder.path();
            fill(folder);
            throw std::logic_error("a failure half way");
        },
        std::logic_error);
    // Unwinding from the exception removes the folder just as a normal exit does.
    EXPECT_FALSE(std::filesystem::exists(seen));

    // Moved, the folder goes with its last owner only.
    std::optional<TempFolder> kept;
    {
        TempFolder folder("moved");
        seen = folder.path();
        // After the move the source must no longer own the path, or leaving this block would
        // delete the folder that kept still holds.
        kept = std::move(folder);
    }
    EXPECT_TRUE(std::filesystem::exists(seen));
    kept.reset();
    EXPECT_FALSE(std::filesystem::exists(seen));
    // Every folder the test made is gone, so the base is empty.
    EXPECT_TRUE(std::filesystem::is_empty(base_.path()));
}

TEST_F(TempFolderTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
    // Points the base at a folder that does not exist, so making a folder inside it must fail.
    setTempFolder((base_ / "missing").string());
    std::string error;
    EXPECT_FALSE(TempFolder::create("pages", error));
    // The error names the configured path and gives the system's reason.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
    EXPECT_THROW(TempFolder("pages"), std::runtime_error);
}

TEST(TempFolderBase, IsTheSystemsTemporaryFolderUnlessOneIsConfigured) {
    const char* previous = std::getenv("TMPDIR");
    // The value is copied because the pointer from getenv may not stay valid after setenv.
    std::string saved = previous ? previous : "";
    TempFolder elsewhere("krv-tmpdir");
    ::setenv("TMPDIR", elsewhere.string().c_str(), 1);
    // With no folder configured, the base follows TMPDIR as it is when asked, not as it was when
    // the program started.
    EXPECT_EQ(tempFolderBase(), elsewhere.path());
    TempFolder inside("krv-inside");
    EXPECT_EQ(inside.path().parent_path(), elsewhere.path());
    // TMPDIR is restored before elsewhere and inside are removed at the end of the scope.
    if (previous) ::setenv("TMPDIR", saved.c_str(), 1); else ::unsetenv("TMPDIR");
}

}  // namespace
}  // namespace krv
