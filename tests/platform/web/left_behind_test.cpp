#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/web/host_temp_folder.h"
#include "tests/platform/web/web_fixture.h"
#include "tests/support/gone_process.h"

namespace krv::web::test {
namespace {

namespace fs = std::filesystem;

// A folder named `prefix` + the id of process `pid` + "-left", holding a file.
fs::path leftFolder(const fs::path& in, const std::string& prefix, pid_t pid) {
    fs::path folder = in / (prefix + std::to_string(pid) + "-left");
    fs::create_directories(folder);
    std::ofstream(folder / "page00001.wmf") << "page";
    return folder;
}

// A host that starts removes the temporary folder a killed host left (its page files,
// spools and preview pictures), never that of a host still running nor anything else, and
// makes its own, which goes when it stops.
TEST(HostTempFolder, TheNextHostRemovesWhatAKilledOneLeft) {
    TempFolder base("krv-base");
    setTempFolder(base.string());
    const fs::path killed = leftFolder(base.path(), "krv-host-", krv::test::goneProcessId());
    const fs::path running = leftFolder(base.path(), "krv-host-", ::getppid());
    const fs::path another = leftFolder(base.path(), "krv-rows-", krv::test::goneProcessId());
    std::string error;
    std::optional<TempFolder> own = takeHostTempFolder(error);
    ASSERT_TRUE(own) << error;
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(another));
    EXPECT_EQ(own->path().parent_path(), base.path());
    EXPECT_TRUE(own->path().filename().string().starts_with("krv-host-" + std::to_string(::getpid()) + "-"));
    EXPECT_EQ(configuredTempFolder(), own->path());
    const fs::path ownPath = own->path();
    own.reset();
    EXPECT_FALSE(fs::exists(ownPath));
    setTempFolder("");
}

// A session that starts removes the private folders the sessions of a killed host left in
// the company's folder, and leaves those of a running host.
TEST_F(WebHostTest, ASessionRemovesTheFoldersAKilledHostsSessionsLeft) {
    const fs::path sessions = fs::path(dataPath("DEMO")) / "Sessions";
    const fs::path killed = leftFolder(sessions, "session-", krv::test::goneProcessId());
    const fs::path running = leftFolder(sessions, "session-", ::getppid());
    ASSERT_TRUE(signIn("ADM", "DEMO"));
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(running));
}

}  // namespace
}  // namespace krv::web::test
