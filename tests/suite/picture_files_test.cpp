// Pictures are read only where they may be: in a session, the user's own uploads by their
// plain names; anywhere, never the company's database.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <thread>

#include "platform/runtime/core/session_files.h"
#include "platform/runtime/core/session_scope.h"
#include "platform/runtime/data/data_session.h"
#include "records/images.h"
#include "suite/krvmisc.h"
#include "suite/picture_files.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

class PictureFilesTest : public SuiteTest {
protected:
    // Runs `work` on a thread of a session of its own whose folder is `own`.
    void inSession(const std::string& own, const std::function<void()>& work) {
        // The thread binds a session scope of its own before it uses the folder, so its
        // session-files folder is not the test thread's. Joining the thread lets the caller read
        // what work stored.
        std::thread([&] {
            SessionScope scope;
            bindSessionScope(scope);
            folder.useOnThisThread();
            setSessionFilesFolder(own);
            work();
            closeSessionConnections();
        }).join();
    }

    // The native path of the picture kept for a new Images row, taken out as the item form does.
    std::string extractedPicture(const std::string& bytes) {
        // A row for item PIPE-1 is added, and its picture is then stored and taken out again.
        // EXTRACTIMAGEFILE leaves the path of the extracted file in PDFFILENAME.
        EXPECT_EQ(Images.open(), 0);
        Images.clear();
        IMG.Type = "Item";
        IMG.StringID = "PIPE-1";
        IMG.FileName = "pipe.png";
        EXPECT_EQ(Images.add(), 0);
        STOREIMAGEFILE();
        EXTRACTIMAGEFILE();
        EXPECT_EQ(contents(GLO.PDFFILENAME.clipped()), bytes);
        return GLO.PDFFILENAME.clipped();
    }

    std::string sessions() const { return inFolder("Sessions"); }
    std::string own() const { return sessions() + "/own"; }
    std::string other() const { return sessions() + "/other"; }
};

TEST_F(PictureFilesTest, ASessionReadsOnlyItsOwnUploadsByTheirNames) {
    std::filesystem::create_directories(own());
    std::filesystem::create_directories(other());
    // Both folders hold a pipe.png with different bytes, so reading the wrong one would show.
    writeFile(own() + "/pipe.png", "\x89PNG own");
    writeFile(other() + "/pipe.png", "\x89PNG other's");
    std::string othersTemporary;
    // The other session's extraction leaves a temporary file in that session's folder. Its path
    // and name are used below as names the own session must refuse.
    inSession(other(), [&] { othersTemporary = extractedPicture("\x89PNG other's"); });
    ASSERT_EQ(std::filesystem::path(othersTemporary).parent_path(), other()) << "taken out into its session's folder";
    const std::string database = inFolder(std::string(databaseFileName));
    // A hard link and a symlink give the database two more names inside the own folder.
    std::filesystem::create_hard_link(database, own() + "/data.png");
    std::filesystem::create_symlink(database, own() + "/link.png");
    writeFile(own() + "/.hidden.png", "\x89PNG hidden");

    struct Case { std::string name; bool readable; };
    // Only a plain name of a file in the session's own folder is readable. Host paths, parent
    // steps written with either slash, the database under any name, links, hidden files, Windows
    // paths and the empty name are all refused.
    const Case cases[] = {
        {"pipe.png", true},
        {own() + "/pipe.png", false},                               // a host path, even of its own folder
        {"/etc/hostname", false},                                   // an absolute path
        {"../other/pipe.png", false},                               // out of its folder
        {"..\\other\\pipe.png", false},
        {"..", false},
        {database, false},                                          // the company's database
        {"company.db", false},
        {"data.png", false},                                        // the database under another name
        {"link.png", false},                                        // a link out
        {other() + "/pipe.png", false},                             // another session's upload
        {othersTemporary, false},                                   // another session's temporary picture
        {std::filesystem::path(othersTemporary).filename().string(), false},
        {".hidden.png", false},
        {"C:\\Photos\\pipe.png", false},
        {"", false},
    };
    inSession(own(), [&] {
        for (const Case& c : cases) {
            std::string refusal;
            const auto path = suite::pictureFilePath(c.name, refusal);
            EXPECT_EQ(path.has_value(), c.readable) << c.name;
            if (path) {
                EXPECT_EQ(*path, own() + "/pipe.png");
            } else {
                // Every refusal contains a sentence starting with "The ".
                EXPECT_NE(refusal.find("The "), std::string::npos) << c.name;
            }
        }
        // pictureFileName reduces a Windows host path to its last part.
        EXPECT_EQ(suite::pictureFileName("C:\\Data\\DEMO\\Sessions\\own\\pipe.png"), "pipe.png") << "no host path is shown";
    });
}

TEST_F(PictureFilesTest, TheCompanysDatabaseIsNeverAPictureOnTheDesktopEither) {
    const std::string database = inFolder(std::string(databaseFileName));
    std::filesystem::create_hard_link(database, inFolder("photo.png"));
    writeFile(inFolder("real.png"), "\x89PNG");
    // Outside a session, the database is refused by its path, by a hard link named like a picture,
    // and by its module path.
    for (const std::string& name : {database, inFolder("photo.png"), modulePath(database)}) {
        std::string refusal;
        EXPECT_FALSE(suite::pictureFilePath(name, refusal)) << name;
        EXPECT_NE(refusal.find("holds the company's data"), std::string::npos) << refusal;
    }
    std::string refusal;
    // A real picture given as a module path comes back as its native path.
    EXPECT_EQ(suite::pictureFilePath(modulePath(inFolder("real.png")), refusal), inFolder("real.png")) << refusal;
}

TEST_F(PictureFilesTest, TemporaryPicturesHaveRandomNamesReadableByTheirOwnerOnly) {
    std::string error;
    // Two calls must create two different files.
    const auto first = suite::newPictureFile(error), second = suite::newPictureFile(error);
    ASSERT_TRUE(first && second) << error;
    EXPECT_NE(*first, *second);
    // Only the owner read and write bits may be set.
    EXPECT_EQ(std::filesystem::status(*first).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::remove(*first);
    std::filesystem::remove(*second);
}

}  // namespace
}  // namespace krv::test
