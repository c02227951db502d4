#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/runtime/data/data_session.h"
#include "records/in_loc.h"
#include "suite/company_setup.h"

namespace krv::test {
namespace {

namespace fs = std::filesystem;

// A folder with no company in it yet.
class CompanyCreation : public ::testing::Test {
protected:
    CompanyCreation() {
        folder = fs::temp_directory_path() / ("krv-company-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                              "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~CompanyCreation() override {
        closeSessionConnections();
        fs::remove_all(folder);
    }

    // Adds location `id` to the company and reads back how many there are.
    long long addLocation(const char* id) {
        setDataFolder(folder.string());
        EXPECT_EQ(INLoc.open(), 0);
        INLoc.clear();
        INL.LocationID = id;
        EXPECT_EQ(INLoc.add(), 0);
        const long long count = INLoc.records();
        EXPECT_EQ(INLoc.close(), 0);
        return count;
    }

    bool onlyTheDatabaseIsThere() const {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != databaseFileName) return false;
        return true;
    }

    fs::path folder;
};

// A creation killed before it finished left an empty database file under the company's name:
// it is no company, and the next creation makes one whole.
TEST_F(CompanyCreation, AnEmptyFileAKilledCreationLeftIsMadeIntoTheCompany) {
    std::ofstream(folder / databaseFileName).close();
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_TRUE(onlyTheDatabaseIsThere());
    EXPECT_EQ(addLocation("MAIN"), 1);
}

TEST_F(CompanyCreation, AnExistingCompanyIsKeptAndAMissingFolderIsRefused) {
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_EQ(addLocation("MAIN"), 1);
    closeSessionConnections();
    ASSERT_TRUE(suite::createCompany(folder.string()));
    EXPECT_TRUE(onlyTheDatabaseIsThere());
    EXPECT_EQ(addLocation("WEST"), 2);

    EXPECT_FALSE(suite::createCompany((folder / "missing").string()));
}

}  // namespace
}  // namespace krv::test
