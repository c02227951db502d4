#include "platform/runtime/data/database_backup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
    EXPECT_EQ(backupDatabase(target), errors::fileSystemError);
    EXPECT_FALSE(threadError().driverMessage.empty());
    EXPECT_EQ(threadError().fileName, target);
    EXPECT_FALSE(std::filesystem::exists(target));
}

}  // namespace
}  // namespace krv::test
