#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"
#include "records/cost_code_length.h"
#include "records/globals.h"
#include "records/jc_code.h"
#include "records/user_file.h"
#include "suite/company_setup.h"
#include "suite/session.h"
#include "suite_fixture.h"
#include "tests/support/raw_sql.h"

namespace krv::test {
namespace {

class SessionTest : public SuiteTest {
protected:
    SessionTest() {
        EXPECT_EQ(UserFile.open(), 0);
        addUser("ADM", "Avery", 1);
        addUser("CLK", "Casey", 0);
    }
    ~SessionTest() override {
        if (UserFile.isOpen()) {
            EXPECT_EQ(UserFile.close(), 0);
        }
    }

    static void addUser(const char* id, const char* name, int rights) {
        UserFile.clear();
        USR.UserID = id;
        USR.FirstName = name;
        USR.ItemRights = rights;
        USR.LocationRights = rights;
        USR.BackupBeforePosting = rights;
        USR.ItemTabRights = rights ? "11111111" : "10000000";
        EXPECT_EQ(UserFile.add(), 0);
    }
};

TEST_F(SessionTest, StartingASessionSetsTheGlobalsAndReadsTheUsersRow) {
    ASSERT_TRUE(suite::setCompanyName(folder.path(), "Demo Contractors"));
    ASSERT_TRUE(suite::startSession({folder.path(), "CLK", "DEMO"}));
    EXPECT_EQ(GLO.DATAPATH, modulePath(folder.path()));
    EXPECT_EQ(GLO.COMPANYID, "DEMO");
    EXPECT_EQ(GLO.COMPANYNAME, "Demo Contractors");
    EXPECT_EQ(USR.UserID, "CLK");
    EXPECT_EQ(USR.FirstName, "Casey");
    // The user's own settings files are kept in a folder of theirs, which the session makes.
    EXPECT_EQ(GLO.INIPATH, modulePath(folder.path()) + "\\Profiles\\CLK");
    EXPECT_TRUE(std::filesystem::is_directory(nativePath(GLO.INIPATH.clipped())));
}

TEST_F(SessionTest, AUserWithoutAReadableRowHasNoRightsRatherThanTheLastUsers) {
    GLO.USERID = "ADM";
    ASSERT_TRUE(suite::loadCurrentUser());
    ASSERT_EQ(USR.ItemRights, 1);

    GLO.USERID = "ZZZ";
    EXPECT_FALSE(suite::loadCurrentUser());

    EXPECT_EQ(errorCode(), errors::recordNotFound);
    EXPECT_TRUE(USR.UserID.blank());
    EXPECT_TRUE(USR.FirstName.blank());
    EXPECT_EQ(USR.ItemRights, 0);
    EXPECT_EQ(USR.LocationRights, 0);
    EXPECT_EQ(USR.BackupBeforePosting, 0);
    EXPECT_EQ(USR.ItemTabRights, "00000000");
}

// The job cost's codes give the length of a cost code's number: a read of them that fails
// leaves the length unknown, not 0 as for a company that keeps none, and the session still
// reads its user; the length is read again where it is needed, once the codes can be read.
TEST_F(SessionTest, CostCodesThatCannotBeReadLeaveTheLengthUnknownNotNone) {
    ASSERT_EQ(JCCode.open(), 0);
    JCCode.clear();
    JCD.CostCode = "1200";
    ASSERT_EQ(JCCode.add(), 0);
    ASSERT_EQ(JCCode.close(), 0);
    runSql(folder, "ALTER TABLE JCCode RENAME COLUMN Description TO Lost");
    GLO.COSTCODELEN = 0;
    EXPECT_TRUE(suite::startSession({folder.path(), "CLK", "DEMO"}));
    EXPECT_EQ(USR.UserID, "CLK");
    ReadStatus read;
    EXPECT_EQ(costCodeNumberLength(read), std::nullopt);
    ASSERT_TRUE(read.failed());
    EXPECT_EQ(read.failure().fileName, "JCCode");

    runSql(folder, "ALTER TABLE JCCode RENAME COLUMN Lost TO Description");
    ReadStatus again;
    EXPECT_EQ(costCodeNumberLength(again), 4u);
    EXPECT_FALSE(again.failed());
}

}  // namespace
}  // namespace krv::test
