/*
 * Tests DISPLAYMAP and PLAYTRAINING, which both hand a file to the document opener. The fixture
 * installs a shell script as the opener; the script copies whatever path it receives to a file
 * named "opened". A test reads that file to see what was handed over, and the previous opener is
 * restored when the test ends. TrainingTest also moves the working folder into the test folder,
 * because the video is looked up by a relative path.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/kits/os/shell_execute.h"
#include "records/ap_vendor.h"
#include "suite/krvmisc.h"
#include "suite/training.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The document opener is a script that keeps a copy of what it was asked to open.
class OpenerTest : public SuiteTest {
protected:
    OpenerTest() : previousOpener(documentOpener()) {
        writeFile(inFolder("opener.sh"), "#!/bin/sh\ncp \"$1\" \"" + inFolder("opened") + "\"\n");
        // The script must be executable to run as the opener.
        std::filesystem::permissions(inFolder("opener.sh"), std::filesystem::perms::owner_all);
        setDocumentOpener(inFolder("opener.sh"));
    }
    ~OpenerTest() override { setDocumentOpener(previousOpener); }

    std::string opened() const { return contents(inFolder("opened")); }

    std::string previousOpener;
};

TEST_F(OpenerTest, TheMapLeadsToASearchForTheVendorsAddressWithEveryCharacterEscaped) {
    GLO.JOBFIELD = "Vendor";
    APV.VendorName = "Smith & <Sons>";
    APV.Address = "12 \"Elm\" St";
    APV.Address2.clear();
    APV.City = "Caf\xe9 Town";  // Windows-1252
    APV.State = "VT";
    APV.ZipCode = "05401";

    DISPLAYMAP();

    std::string page = opened();
    EXPECT_THAT(page, HasSubstr("<title>Map of Smith &amp; &lt;Sons&gt;</title>"));
    // The address in the search link is percent-encoded as UTF-8, including each space, quote and
    // comma.
    EXPECT_THAT(page, HasSubstr("search?query=12%20%22Elm%22%20St%2C%20Caf%C3%A9%20Town%2C%20VT%2005401"));
    EXPECT_THAT(page, HasSubstr(">12 &quot;Elm&quot; St, Caf\xc3\xa9 Town, VT 05401</a>"));
    // The raw name must not appear unescaped anywhere in the page.
    EXPECT_THAT(page, Not(HasSubstr("<Sons>")));
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(OpenerTest, NoMapIsShownForABlankAddressOrAnotherKindOfRecord) {
    APV.Address = "12 Elm St";
    GLO.JOBFIELD = "Customer";
    DISPLAYMAP();
    GLO.JOBFIELD = "Vendor";
    APV.Address.clear();
    APV.Address2.clear();
    APV.City.clear();
    APV.State.clear();
    APV.ZipCode.clear();
    DISPLAYMAP();
    // Neither call handed a file to the opener.
    EXPECT_FALSE(std::filesystem::exists(inFolder("opened")));
}

class TrainingTest : public OpenerTest {
protected:
    TrainingTest() : previousFolder(std::filesystem::current_path()) { std::filesystem::current_path(folder.path()); }
    ~TrainingTest() override { std::filesystem::current_path(previousFolder); }
    std::filesystem::path previousFolder;
};

TEST_F(TrainingTest, PlaysTheTopicsVideo) {
    std::filesystem::create_directory(inFolder("Training"));
    writeFile(inFolder("Training/INPick.mp4"), "video");
    EXPECT_EQ(PLAYTRAINING("INPick"), "");
    EXPECT_EQ(opened(), "video");
}

TEST_F(TrainingTest, AMissingVideoIsReported) {
    user.answerMessage("No training video is installed for this window.", 1);
    PLAYTRAINING("INAdjust");
    EXPECT_EQ(user.messages().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(inFolder("opened")));
}

}  // namespace
}  // namespace krv::test
