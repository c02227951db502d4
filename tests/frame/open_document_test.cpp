/*
 * Tests that OpenDocument shows one untitled message holding the reason and the clipped path when
 * an open fails, and shows nothing when it succeeds. Each case points the document opener at a
 * shell script in a temporary folder that only exits with a chosen status. TearDown puts the
 * default opener back.
 */
#include "frame/open_document.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/kits/os/shell_execute.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

// An opener that exits with the given status instead of opening anything.
class OpenDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = temp_.path();
        // photo.png exists so the cases can tell a missing file from a present one.
        std::ofstream(folder_ / "photo.png") << "png";
    }
    void TearDown() override {
        setDocumentOpener({});
    }
    void useOpener(int exitStatus) {
        // The exit status goes into the script's name, so each status gets its own script file.
        auto script = folder_ / ("opener" + std::to_string(exitStatus));
        std::ofstream(script) << "#!/bin/sh\nexit " << exitStatus << "\n";
        ::chmod(script.c_str(), 0755);
        setDocumentOpener(script.string());
    }
    // Builds a path inside the temporary folder and passes it through modulePath, which gives the
    // form OpenDocument is handed.
    std::string file(const char* name) const { return modulePath((folder_ / name).string()); }

    TempFolder temp_{"krv-open"};
    std::filesystem::path folder_;
};

TEST_F(OpenDocumentTest, FailuresShowTheirReasonAndThePath) {
    struct Case {
        int opener;
        std::string path;
        const char* reason;
    };
    // The two not-found cases use an opener that exits 0 and still fail, so those reasons do not
    // come from the exit status. Exit 3 on a file that exists, with trailing spaces, gives the
    // no-program reason.
    for (const Case& c : {Case{0, file("missing.png"), "File not found"},
                          Case{0, file("nowhere") + "\\photo.png", "Path not found"},
                          Case{3, file("photo.png") + "   ", "No program associated with this file"}}) {
        SCOPED_TRACE(c.reason);
        useOpener(c.opener);
        test::ScriptedUser user;
        user.answerMessage(c.reason, 1);
        OpenDocument(GetDesktopWindow(), c.path);
        ASSERT_EQ(user.messages().size(), 1u);
        // The expected text is the reason and the clipped path joined by a bar.
        EXPECT_EQ(user.messages()[0].request.text, std::string(c.reason) + "|" + clip(c.path));
        EXPECT_EQ(user.messages()[0].request.title, "");
        user.expectDone();
    }
}

TEST_F(OpenDocumentTest, AnOpenedDocumentShowsNothing) {
    useOpener(0);
    test::ScriptedUser user;
    OpenDocument(GetDesktopWindow(), file("photo.png"));
    EXPECT_TRUE(user.messages().empty());
}

}  // namespace
}  // namespace krv
