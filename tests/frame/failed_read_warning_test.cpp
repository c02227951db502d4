#include "frame/failed_read_warning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

// A read of `file` that the driver refused.
ReadStatus failedReadOf(const std::string& file) {
    setDriverError(11, "database disk image is malformed", file);
    return ReadStatus::of(errors::fileSystemError);
}

// One press of the person tells a file's failure once; another file's, or the next press's,
// is told. Every failed read stops its step and counts as told all the same.
TEST(FailedReadWarning, APressTellsAFilesFailureOnce) {
    struct Read {
        bool newPress;
        const char* file;
    };
    struct Case {
        const char* what;
        std::vector<Read> reads;
        std::vector<std::string> told;  // the files named, in order
    };
    const std::vector<Case> cases = {
        {"the same file twice in one press", {{true, "INMaster"}, {false, "INMaster"}}, {"INMaster"}},
        {"another file in the same press", {{true, "INMaster"}, {false, "INLoc"}}, {"INMaster", "INLoc"}},
        {"the same file in the next press", {{true, "INMaster"}, {true, "INMaster"}}, {"INMaster", "INMaster"}},
    };
    for (const Case& c : cases) {
        test::ScriptedUser user;
        for (std::size_t n = 0; n < c.told.size(); ++n) user.answerMessage("attempting to access", 1);
        const int before = failedReadsTold();
        for (const Read& read : c.reads) {
            if (read.newPress) ++ui::Desktop::current().pressesTaken;
            EXPECT_TRUE(warnOfFailedRead(failedReadOf(read.file))) << c.what;
        }
        EXPECT_FALSE(warnOfFailedRead(ReadStatus())) << c.what;
        user.expectDone();
        std::vector<std::string> told;
        for (const test::ShownMessage& message : user.messages())
            for (const std::string file : {"INMaster", "INLoc"})
                if (message.request.text.find("from the " + file + " file") != std::string::npos) told.push_back(file);
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(failedReadsTold() - before, static_cast<int>(c.reads.size())) << c.what;
    }
}

}  // namespace
}  // namespace krv
