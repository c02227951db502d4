// A class-library read answers a row, a row not there or a failed read, kept apart: the
// answer neither converts to bool nor compares with a level, so no caller takes a failure
// for a miss without asking, and a failure goes into the action's ReadStatus with its file.
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "platform/classlib/levels.h"
#include "platform/runtime/data/read_result.h"
#include "platform/runtime/data/read_status.h"

namespace krv {
namespace {

template <class T>
concept ComparesWithALevel = requires(T read) {
    read == Level::Benign;
};

static_assert(!std::is_convertible_v<ReadResult, bool>);
static_assert(!std::is_constructible_v<bool, ReadResult>);
static_assert(!ComparesWithALevel<ReadResult>);

TEST(ReadResult, TellsARowARowNotThereAndAFailedReadApart) {
    struct Case {
        int code;
        bool found, notThere, failed;
    };
    const Case cases[] = {
        {errors::noError, true, false, false},
        {errors::recordNotFound, false, true, false},
        {errors::recordNotAvailable, false, true, false},  // past the end of the rows
        {errors::entryNotFound, false, true, false},
        {errors::fileSystemError, false, false, true},
        {errors::fileNotOpen, false, false, true},
        {errors::invalidRecordDeclaration, false, false, true},
        {errors::fileNotFound, false, false, true},
    };
    for (const Case& c : cases) {
        if (c.code != errors::noError) setErrorText(c.code, "as the read left it", "INPrice");
        const ReadResult read = ReadResult::of(c.code);
        EXPECT_EQ(read.found(), c.found) << c.code;
        EXPECT_EQ(read.notThere(), c.notThere) << c.code;
        EXPECT_EQ(read.failed(), c.failed) << c.code;
        EXPECT_EQ(read.failure().fileName, c.failed ? "INPrice" : "") << c.code;
        clearError();
    }
}

TEST(ReadResult, TheActionKeepsItsFirstFailureWithTheFileAndTheDriversReason) {
    ReadStatus action;
    setError(errors::recordNotFound, "INPrice");
    EXPECT_FALSE(action.took(ReadResult::of(errors::recordNotFound)));
    EXPECT_FALSE(action.failed()) << "a row not there is no failure";
    setDriverError(11, "database disk image is malformed", "INPrice");
    EXPECT_FALSE(action.took(ReadResult::of(errors::fileSystemError)));
    setDriverError(11, "database disk image is malformed", "INVendor");
    EXPECT_FALSE(action.took(ReadResult::of(errors::fileSystemError)));
    clearError();
    EXPECT_TRUE(action.took(ReadResult::of(errors::noError)));
    ASSERT_TRUE(action.failed());
    EXPECT_EQ(action.failure().fileName, "INPrice");
    EXPECT_EQ(action.failure().driverMessage, "database disk image is malformed");
    EXPECT_EQ(action.raiseFailure(), errors::fileSystemError);
    EXPECT_EQ(threadError().fileName, "INPrice");
    clearError();
}

}  // namespace
}  // namespace krv
