#include <gtest/gtest.h>

#include <string>

#include "frame/fetch_or_clear.h"
#include "frame/lookup_cache.h"
#include "platform/runtime/core/thread_error.h"
#include "records/in_loc.h"
#include "records/short_write.h"
#include "tests/support/temp_data_folder.h"

namespace krv::test {
namespace {

class LookupHelpers : public ::testing::Test {
protected:
    LookupHelpers() {
        EXPECT_EQ(openFiles({&INLoc}), 0);
        INLoc.clear();
        INL.LocationID = "MAIN";
        INL.Description = "Main warehouse";
        EXPECT_EQ(INLoc.add(), 0);
    }
    TempDataFolder folder;
};

// A miss leaves nothing of the row read before it in the buffer.
TEST_F(LookupHelpers, AFetchThatFindsNothingLeavesAClearedBuffer) {
    INL.LocationID = "MAIN";
    EXPECT_TRUE(fetchOrClear(INLoc, INLocRecord::KeyLocationID));
    EXPECT_EQ(INL.Description.clipped(), "Main warehouse");
    INL.LocationID = "GONE";
    EXPECT_FALSE(fetchOrClear(INLoc, INLocRecord::KeyLocationID));
    EXPECT_EQ(INL.Description.clipped(), "");
    EXPECT_EQ(INL.LocationID.clipped(), "");
    EXPECT_EQ(errorCode(), 35) << "a plain miss";
}

TEST_F(LookupHelpers, ACacheReadsEachKeyOnce) {
    int reads = 0;
    LookupCache<std::string, std::string> descriptions([&](const std::string& id) {
        ++reads;
        INL.LocationID = id;
        return fetchOrClear(INLoc, INLocRecord::KeyLocationID) ? INL.Description.clipped() : std::string{};
    });
    EXPECT_EQ(descriptions("MAIN"), "Main warehouse");
    EXPECT_EQ(descriptions("GONE"), "");
    EXPECT_EQ(descriptions("MAIN"), "Main warehouse");
    EXPECT_EQ(reads, 2);
}

}  // namespace
}  // namespace krv::test
