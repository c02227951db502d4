/*
 * Tests for the data library's file date and time lookups, for SendTo_Window writing a list box's
 * rows to a tab-separated file, and for sentFileName, which builds that file's name. Each
 * SendTo_Window call records what it wrote, and the tests read it back with suite::lastSentList.
 * The tests check the file's content and where it is made, and that the group fields are passed
 * back unchanged.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/kits/winevent/desktop.h"
#include "platform/runtime/core/date_time.h"
#include "platform/runtime/core/session_files.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/ui/list_box.h"
#include "suite/krvdata.h"
#include "suite/send_to.h"
#include "suite_fixture.h"

namespace krv::test {
namespace {

using DataLibraryTest = SuiteTest;

// The file's modification time is set to 2026-03-07 15:04:09 local time. tm_mon counts from 0, so
// 2 is March, and a tm_isdst of -1 leaves daylight saving to mktime. utimensat sets both the
// access time and the modification time.
TEST_F(DataLibraryTest, FileDateAndTimeAreTheModificationMomentInLocalTime) {
    writeFile(inFolder("Photo.bmp"), "x");
    std::tm local{};
    local.tm_year = 2026 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 7;
    local.tm_hour = 15;
    local.tm_min = 4;
    local.tm_sec = 9;
    local.tm_isdst = -1;
    timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, inFolder("Photo.bmp").c_str(), times, 0), 0);

    std::string path = modulePath(folder.path()) + "\\PHOTO.BMP";  // names match whatever their case
    EXPECT_EQ(GETFILEDATE(path, 0), dateFromCivil(2026, 3, 7));
    EXPECT_EQ(GETFILETIME(path, 0), timeFromClock(15, 4, 9));
}

TEST_F(DataLibraryTest, AMissingFileHasNoDateAndNoTime) {
    // A missing file and a path of blanks both give 0 for the date and 0 for the time.
    for (std::string path : {modulePath(inFolder("none.bmp")), std::string("   ")}) {
        EXPECT_EQ(GETFILEDATE(path, 0), 0) << path;
        EXPECT_EQ(GETFILETIME(path, 0), 0) << path;
    }
}

TEST_F(DataLibraryTest, SendToWritesTheListAsShownAndKeepsTheGroup) {
    ui::ListBox list;
    ASSERT_TRUE(list.setFormat("40L(2)|M~Area~@s10@80L(2)|M~Description~@s60@52R(2)|~On Hand~@n-12.2@"));
    ui::TextRows rows({{"A1", "Aisle 1", "1234.5"}, {"TRUCK", "Truck bed", "-2"}});
    list.bind(&rows);
    SendToGroup group;
    group.LISTCONTROL = 7;
    group.HEADER = "Areas at Location (MAIN) Main Warehouse";
    group.CALLINGMODULE = ds_GetHModule("krvin");

    // 528 and 1 are the group size and group type. The checks below show both come back unchanged
    // in the recorded list.
    SendTo_Window(list, 528, group, 1);

    suite::SentList sent = suite::lastSentList();
    // The On Hand column is written through its @n-12.2 picture, so 1234.5 becomes "1,234.50" and
    // -2 becomes "-2.00". Each row ends with CR LF.
    EXPECT_EQ(contents(sent.file),
              "Area\tDescription\tOn Hand\r\nA1\tAisle 1\t1,234.50\r\nTRUCK\tTruck bed\t-2.00\r\n");
    EXPECT_EQ(sent.module, "krvin");
    EXPECT_EQ(sent.group.LISTCONTROL, 7);
    EXPECT_EQ(sent.group.HEADER, "Areas at Location (MAIN) Main Warehouse");
    EXPECT_EQ(sent.groupSize, 528);
    EXPECT_EQ(sent.groupType, 1);
    std::filesystem::remove(sent.file);
}

// A session's lists go in its own folder, so that they go when the session's folder does
// however many a user sends; the user's temporary folder gets none of them.
TEST_F(DataLibraryTest, ListsSentInASessionAreMadeInItsFolderAndGoWithIt) {
    const std::filesystem::path temp = std::filesystem::path(folder.path()) / "temp";
    const std::filesystem::path session = std::filesystem::path(folder.path()) / "Sessions" / "s1";
    std::filesystem::create_directories(session);
    // The session folder is created up front, so each file sent has a folder ready to go into.
    std::filesystem::permissions(session, std::filesystem::perms::owner_all);
    setTempFolder(temp.string());
    setSessionFilesFolder(session.string());
    ui::ListBox list;
    ASSERT_TRUE(list.setFormat("40L(2)|M~Area~@s10@"));
    ui::TextRows rows({{"A1"}});
    list.bind(&rows);
    SendToGroup group;
    group.HEADER = "Locations";
    // Fifty sends in a row check that every file is made in the session folder.
    for (int n = 0; n < 50; ++n) {
        SendTo_Window(list, 528, group, 1);
        EXPECT_EQ(std::filesystem::path(suite::lastSentList().file).parent_path(), session);
    }
    // Both folders are reset before the session folder is removed.
    setSessionFilesFolder({});
    setTempFolder({});
    std::filesystem::remove_all(session);  // as the session's end does
    // The temporary folder passes if it was never made or if it is empty.
    EXPECT_TRUE(!std::filesystem::exists(temp) || std::filesystem::is_empty(temp));
}

TEST(SentFileName, TheListsHeaderWithoutSignsAFileNameCannotHold) {
    struct Case { std::string header, name; };
    for (const Case& c : {Case{"Locations", "Locations.tsv"},
                          Case{"Areas at Location (MAIN) Main Warehouse", "Areas at Location (MAIN) Main Warehouse.tsv"},
                          Case{"Notes for \"A/B\" 1:2\r\n", "Notes for _A_B_ 1_2__.tsv"},
                          Case{"Caf\xE9", "Caf\xE9.tsv"},   // the system's own letters stay
                          Case{"   ", "List.tsv"}}) {
        // Quotes, slashes, colons, CR and LF each become "_", and ".tsv" is added. So "Notes for
        // \"A/B\" 1:2\r\n" gives "Notes for _A_B_ 1_2__.tsv", while a header of only blanks gives
        // "List.tsv".
        EXPECT_EQ(suite::sentFileName(c.header), c.name) << c.header;
    }
}

}  // namespace
}  // namespace krv::test
