/*
 * Tests isPlainFile and readPlainFile, which accept only a regular file that has a single name and
 * is not reached through a symbolic link. The fixture builds a folder with one plain file,
 * symbolic links to it, to a file outside the folder and to another file, a hard link, a
 * directory, and a name that does not exist. readPlainFile also refuses a file larger than its
 * byte limit and gives the reason in its error text.
 */
#include "platform/runtime/core/plain_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/core/temp_folder.h"

namespace krv {
namespace {

namespace fs = std::filesystem;

// A folder with a plain file and every kind of name that only stands for another file.
class PlainFileTest : public ::testing::Test {
protected:
    PlainFileTest() {
        std::ofstream(folder / "plain.krvrpt") << "plain text";
        std::ofstream(folder / "kept.db") << "database";
        fs::create_symlink("plain.krvrpt", folder / "soft.krvrpt");
        fs::create_symlink("/etc/passwd", folder / "passwd.krvrpt");
        fs::create_symlink("kept.db", folder / "dblink.krvrpt");
        // The hard link gives kept.db's data a second name, so dbhard.krvrpt is refused even
        // though it is a regular file.
        fs::create_hard_link(folder / "kept.db", folder / "dbhard.krvrpt");
        fs::create_directory(folder / "folder.krvrpt");
    }

    TempFolder temp{"krv-plain-file"};
    fs::path folder = temp.path();
};

TEST_F(PlainFileTest, OnlyARegularFileWithOneNameIsReadAndNothingIsReadThroughALink) {
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case& c : {Case{"plain.krvrpt", true}, Case{"soft.krvrpt", false}, Case{"passwd.krvrpt", false},
                          Case{"dblink.krvrpt", false}, Case{"dbhard.krvrpt", false}, Case{"folder.krvrpt", false},
                          Case{"missing.krvrpt", false}}) {
        EXPECT_EQ(isPlainFile(folder / c.name), c.plain) << c.name;
        // text starts out non-empty so that a refused read can be seen to leave it alone, and
        // error must be empty exactly when the read succeeds.
        std::string text = "untouched", error;
        EXPECT_EQ(readPlainFile(folder / c.name, 1024, text, error), c.plain) << c.name;
        EXPECT_EQ(text, c.plain ? "plain text" : "untouched") << c.name;
        EXPECT_EQ(error.empty(), c.plain) << c.name << ": " << error;
    }
}

TEST_F(PlainFileTest, AFileLargerThanTheLimitIsRefusedWithItsReason) {
    std::string text, error;
    // "plain text" is ten bytes, which is over the limit of 4.
    EXPECT_FALSE(readPlainFile(folder / "plain.krvrpt", 4, text, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    EXPECT_TRUE(text.empty());
}

}  // namespace
}  // namespace krv
