/*
 * Tests ShellExecuteA with a shell script set as the document opener; the script records the
 * arguments it receives in argv.txt and exits with a chosen status. Opening a document must pass
 * its native path to the opener as a single argument. Running a program must start it with the
 * document as its only parameter. Each failure must map to a shell result code, and TearDown
 * clears the opener so no test inherits another's.
 */
#include "platform/kits/os/shell_execute.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/runtime/core/paths.h"
#include "tests/platform/kits/os/os_test_folder.h"

namespace krv {
namespace {

// A stand-in opener: writes each argument it got on a line of its own (the file appears
// complete at once) and exits with the given status, so nothing is really opened.
class ShellExecuteTest : public ::testing::Test {
protected:
    void TearDown() override { setDocumentOpener({}); }

    std::filesystem::path stub(int exitStatus) {
        auto script = folder_ / ("opener" + std::to_string(exitStatus));
        std::string out = (folder_ / "argv.txt").string();
        // Writing to a .part file and then renaming it means argv.txt never exists half written,
        // which the polling loop in the program test relies on.
        writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + ".part'\nmv '" +
                              out + ".part' '" + out + "'\nexit " + std::to_string(exitStatus) + "\n");
        ::chmod(script.c_str(), 0755);
        return script;
    }
    std::string argv() const { return readFile(folder_ / "argv.txt"); }
    // Turns a name inside the test folder into the Windows-style module path that the call under
    // test receives.
    std::string moduleForm(const std::string& name) const { return modulePath((folder_ / name).string()); }

    TestFolder folder_;
};

TEST_F(ShellExecuteTest, OpensADocumentPassingItsPathAsOneArgument) {
    setDocumentOpener(stub(0).string());
    std::filesystem::create_directory(folder_ / "Item Photos");
    writeFile(folder_ / "Item Photos" / "drill; rm -rf $HOME.jpg", "jpeg");

    // The folder and file are named in a different letter case, and the name holds characters a
    // shell would act on. The opener must still receive the one exact native path.
    std::string file = moduleForm("item photos") + "\\DRILL; rm -rf $HOME.jpg";
    EXPECT_GT(ShellExecuteA(GetDesktopWindow(), "Open", file.c_str(), nullptr, nullptr, 1), 32);
    EXPECT_EQ(argv(), (folder_ / "Item Photos" / "drill; rm -rf $HOME.jpg").string() + "\n");
}

TEST_F(ShellExecuteTest, FailuresGiveTheShellCodes) {
    writeFile(folder_ / "report.pdf", "%PDF");
    struct Case {
        const char* label;
        std::string opener;
        std::string file;
        const char* operation;
        std::intptr_t result;
    };
    // Each case must give its code instead of success. A missing file or a blank name gives
    // fileNotFound, and a missing folder gives pathNotFound even with no verb. An opener that
    // exits nonzero, does not exist, or is asked for a verb other than open counts as no
    // association.
    const Case cases[] = {
        {"missing file", stub(0).string(), moduleForm("absent.pdf"), "open", shellresult::fileNotFound},
        {"missing folder", stub(0).string(), moduleForm("nowhere") + "\\a.pdf", nullptr, shellresult::pathNotFound},
        {"blank name", stub(0).string(), "   ", "open", shellresult::fileNotFound},
        {"opener finds no program", stub(3).string(), moduleForm("report.pdf"), "open", shellresult::noAssociation},
        {"opener missing", (folder_ / "no-opener").string(), moduleForm("report.pdf"), "open", shellresult::noAssociation},
        {"unknown verb", stub(0).string(), moduleForm("report.pdf"), "print", shellresult::noAssociation},
    };
    for (const auto& c : cases) {
        setDocumentOpener(c.opener);
        EXPECT_EQ(ShellExecuteA(GetDesktopWindow(), c.operation, c.file.c_str(), nullptr, nullptr, 1), c.result)
            << c.label;
    }
}

TEST_F(ShellExecuteTest, StartsAProgramWithTheFileAsItsOneParameter) {
    auto program = stub(0);
    writeFile(folder_ / "Pick Ticket.pdf", "%PDF");
    std::string file = moduleForm("Pick Ticket.pdf");

    EXPECT_GT(ShellExecuteA(GetDesktopWindow(), "open", modulePath(program.string()).c_str(), file.c_str(), nullptr, 1), 32);
    // The program runs on its own: wait for its output (bounded, never a sleep).
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(folder_ / "argv.txt") && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    EXPECT_EQ(argv(), (folder_ / "Pick Ticket.pdf").string() + "\n");

    // A program name that cannot be found gives fileNotFound, not noAssociation.
    EXPECT_EQ(ShellExecuteA(GetDesktopWindow(), "open", "no-such-viewer-program", file.c_str(), nullptr, 1),
              shellresult::fileNotFound);
}

}  // namespace
}  // namespace krv
