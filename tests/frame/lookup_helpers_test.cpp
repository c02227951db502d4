/*
 * Checks the row lookup helper against an INLoc file holding the single row MAIN. A found key
 * fills the record buffer, while a missing key or a failed read answers false and leaves
 * Description blank. Only a failed read puts its reason into the caller's ReadStatus, and a status
 * that already failed keeps that first failure. A LookupCache built around the lookup calls it
 * once for each distinct key.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frame/lookup_cache.h"
#include "frame/row_lookup.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_loc.h"
#include "records/short_write.h"
#include "tests/support/raw_sql.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

class LookupHelpers : public ::testing::Test {
protected:
    // Each test starts with INLoc open and cleared and MAIN added, so every case reads against
    // exactly one known row.
    LookupHelpers() {
        EXPECT_EQ(openFiles({&INLoc}), 0);
        INLoc.clear();
        INL.LocationID = "MAIN";
        INL.Description = "Main warehouse";
        EXPECT_EQ(INLoc.add(), 0);
    }
    TempDataFolder folder;
};

// One lookup after the row MAIN was read: what it answers, what the buffer then holds and
// whether the caller's status took a failure.
struct LookupCase {
    const char* name;
    const char* locationId;
    const char* breaking;  // SQL run first, or none
    bool found;
    const char* description;  // in the buffer afterwards
    const char* failure;      // the driver's reason kept in the status; none: no failure
};

// With this overload gtest prints a failing parameter by its name rather than as raw bytes.
void PrintTo(const LookupCase& lookup, std::ostream* out) { *out << lookup.name; }

// Joins the data fixture with the parameter interface so each LookupCase runs against a freshly
// seeded file.
class RowLookupTest : public LookupHelpers, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(RowLookupTest, TellsARowFromAMissFromAFailedRead) {
    const LookupCase& lookup = GetParam();
    // Dropping the Description column makes the driver fail the read of MAIN, which gives the
    // Unreadable case its failure.
    if (lookup.breaking) runSql(folder, lookup.breaking);
    ReadStatus status;
    // Stale text is put in the buffer first, so the test can see whether a miss or a failure
    // blanks it.
    INL.Description = "Left from before";
    INL.LocationID = lookup.locationId;
    EXPECT_EQ(lookUp(INLoc, INLocRecord::KeyLocationID, status), lookup.found);
    EXPECT_EQ(INL.Description.clipped(), lookup.description) << "nothing of an earlier row passes for this one";
    if (!lookup.failure) {
        EXPECT_FALSE(status.failed()) << "a row not on file is no failure";
        return;
    }
    ASSERT_TRUE(status.failed());
    EXPECT_EQ(status.failure().fileName, "INLoc");
    // The reason is searched for in the helper's text and the driver's message joined together, so
    // it may appear in either one.
    EXPECT_THAT(status.failure().text + status.failure().driverMessage, ::testing::HasSubstr(lookup.failure));
    // The stored code must equal the thread's error code as the read left it, so nothing between
    // the read and the check may reset it.
    EXPECT_EQ(errorCode(), status.failure().code) << "the thread's error as the read left it";
}

// The last argument names each instance after its case, so a run shows
// Outcomes/RowLookupTest.TellsARowFromAMissFromAFailedRead/OnFile and so on.
INSTANTIATE_TEST_SUITE_P(Outcomes, RowLookupTest,
                         ::testing::Values(LookupCase{"OnFile", "MAIN", nullptr, true, "Main warehouse", nullptr},
                                           LookupCase{"NotOnFile", "GONE", nullptr, false, "", nullptr},
                                           LookupCase{"Unreadable", "MAIN", "ALTER TABLE INLoc DROP COLUMN Description",
                                                      false, "", "no such column"}),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

// A miss after a failure leaves the failure as it was: the first is the one shown.
TEST_F(LookupHelpers, AStatusKeepsItsFirstFailure) {
    runSql(folder, "ALTER TABLE INLoc DROP COLUMN Description");
    ReadStatus status;
    INL.LocationID = "MAIN";
    EXPECT_FALSE(lookUp(INLoc, INLocRecord::KeyLocationID, status));
    // The first failure's code is kept here so the miss that follows can be checked not to replace
    // it.
    const int code = status.failure().code;
    INL.LocationID = "GONE";
    EXPECT_FALSE(lookUp(INLoc, INLocRecord::KeyLocationID, status));
    EXPECT_TRUE(status.failed());
    EXPECT_EQ(status.failure().code, code);
}

TEST_F(LookupHelpers, ACacheReadsEachKeyOnce) {
    int reads = 0;
    ReadStatus status;
    // The loader counts its calls and shares one status, and a miss answers an empty string.
    LookupCache<std::string, std::string> descriptions([&](const std::string& id) {
        ++reads;
        INL.LocationID = id;
        return lookUp(INLoc, INLocRecord::KeyLocationID, status) ? INL.Description.clipped() : std::string{};
    });
    EXPECT_EQ(descriptions("MAIN"), "Main warehouse");
    EXPECT_EQ(descriptions("GONE"), "");
    EXPECT_EQ(descriptions("MAIN"), "Main warehouse");
    // Three calls with two distinct keys must make two reads, because the second call for MAIN
    // comes from the cache.
    EXPECT_EQ(reads, 2);
    EXPECT_FALSE(status.failed());
}

}  // namespace
}  // namespace krv::test
