/*
 * Checks backupDatabase in three ways. The copy it writes opens as another data folder's company,
 * with the same rows. A target in a missing folder fails with the driver's message and the
 * target's name, and no file is left behind. The database, its journals, the copy and the folders
 * made for it are the owner's alone whatever the umask.
 */
#include "platform/runtime/data/database_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/runtime/core/private_files.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

TEST(DatabaseBackup, TheCopyOpensAsTheCompanyWithItsRows) {
    TempDataFolder folder;
    ASSERT_EQ(Parts.open(), 0);
    fillPart(PRT, sampleParts[0]);
    ASSERT_EQ(Parts.add(), 0);
    const std::string copy = folder.path() + "/copy.db";
    ASSERT_EQ(backupDatabase(copy), 0) << threadError().driverMessage;
    EXPECT_EQ(Parts.close(), 0);

    TempDataFolder other;
    // Connections are closed before company.db is overwritten with the copy, so the open that
    // follows reads the copied file.
    closeSessionConnections();
    std::filesystem::copy_file(copy, other.path() + "/company.db",
                               std::filesystem::copy_options::overwrite_existing);
    ASSERT_EQ(Parts.open(), 0) << threadError().text;
    PRT.Code = sampleParts[0].code;
    EXPECT_EQ(Parts.get(PartRecord::KeyCode), 0);
    EXPECT_EQ(PRT.Name.clipped(), sampleParts[0].name);
    EXPECT_EQ(Parts.close(), 0);
}

TEST(DatabaseBackup, ATargetThatCannotBeWrittenIsReportedAndLeavesNoFile) {
    TempDataFolder folder;
    const std::string target = folder.path() + "/no such folder/copy.db";
    // The target's parent folder does not exist, so the write fails before any copy is made.
    EXPECT_EQ(backupDatabase(target), errors::fileSystemError);
    EXPECT_FALSE(threadError().driverMessage.empty());
    EXPECT_EQ(threadError().fileName, target);
    EXPECT_FALSE(std::filesystem::exists(target));
}

// Whatever the umask, the company's data is readable by its owner only: the database, its
// journals, its copies, and the folders made for it.
TEST(DatabaseBackup, TheDatabaseItsJournalsCopiesAndFoldersAreTheOwnersAlone) {
    // With umask 022, new files would be readable by group and others, so the 0600 checked below
    // has to come from the code's own permission setting.
    const mode_t previous = ::umask(022);
    TempDataFolder folder;
    ASSERT_EQ(Parts.open(), 0);
    fillPart(PRT, sampleParts[0]);
    ASSERT_EQ(Parts.add(), 0);
    const std::string made = folder.path() + "/Backups/2026";
    std::string error;
    ASSERT_TRUE(makePrivateFolders(made, error)) << error;
    ASSERT_EQ(backupDatabase(made + "/copy.db"), 0) << threadError().driverMessage;
    ::umask(previous);
    namespace fs = std::filesystem;
    const fs::perms ownerFile = fs::perms::owner_read | fs::perms::owner_write;
    // These are checked while Parts is still open, before it is closed at the end, so its
    // write-ahead log and index are among them.
    for (const char* file : {"/company.db", "/company.db-wal", "/company.db-shm", "/Backups/2026/copy.db"})
        EXPECT_EQ(fs::status(folder.path() + file).permissions() & fs::perms::all, ownerFile) << file;
    for (const std::string& created : {folder.path() + "/Backups", made})
        EXPECT_EQ(fs::status(created).permissions() & fs::perms::all, fs::perms::owner_all) << created;
    EXPECT_EQ(Parts.close(), 0);
}

}  // namespace
}  // namespace krv::test
