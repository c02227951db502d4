#include "platform/runtime/data/file_use.h"

#include <gtest/gtest.h>

#include "platform/runtime/core/thread_error.h"
#include "tests/platform/runtime/data/data_fixture.h"

namespace krv::test {
namespace {

// A use leaves the file as it found it, and a failed use keeps its own error even though
// the file is closed after it.
TEST(FileUse, LeavesTheFileAsFoundAndKeepsTheUsesError) {
    TempDataFolder folder;
    struct Case {
        const char* name;
        bool openBefore;
        bool workFinds;   // looks up an existing code, else a missing one
    };
    for (const Case& c : {Case{"closed, found", false, true}, Case{"closed, not found", false, false},
                          Case{"open, found", true, true}, Case{"open, not found", true, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(Parts.open(), 0);
        fillPart(PRT, sampleParts[0]);
        if (Parts.records() == 0) {
            ASSERT_EQ(Parts.add(), 0);
        }
        if (!c.openBefore) {
            ASSERT_EQ(Parts.close(), 0);
        }

        const bool done = withFileOpen(Parts, [&] {
            EXPECT_TRUE(Parts.isOpen());
            PRT.Code = c.workFinds ? sampleParts[0].code : "missing";
            return Parts.get(PartRecord::KeyCode) == errors::noError;
        });
        EXPECT_EQ(done, c.workFinds);
        EXPECT_EQ(errorCode(), c.workFinds ? errors::noError : errors::recordNotFound);
        EXPECT_EQ(Parts.isOpen(), c.openBefore);
        if (Parts.isOpen()) {
            ASSERT_EQ(Parts.close(), 0);
        }
    }
}

}  // namespace
}  // namespace krv::test
