// What the current user may change comes from their own UserFile row, read at each ask. A row
// without the right refuses with "Access Denied"; a row not on file grants nothing; a row that
// cannot be read stops the asking action with one box naming UserFile and the driver's reason,
// once in a press however many of its steps ask again, and no refusal follows it; a window
// opening over such a row does not open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/user_record.h"
#include "frame/user_rights.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/desktop.h"
#include "records/file_managers.h"
#include "tests/support/scripted_user.h"
#include "tests/support/temp_data_folder.h"
#include "tests/support/zeroed_page.h"

namespace krv {
namespace {

enum class Row { WithRights, WithoutRights, NotOnFile, Unreadable };

struct RightsCase {
    const char* name;
    Row row;
    bool changeAllowed;
    Request changeGranted;  // what a change asked of a form becomes
    bool insertAllowed;
    std::vector<std::string> boxes;  // of one press asking all three, in order: a part of each text
};

const std::string denied = "Your user access level is insufficient to make changes to the Item File.";
const std::string notFound = "Record Not Found Getting User Record";
const std::string unreadable = "attempting to access a record from the UserFile file.";

const RightsCase rightsCases[] = {
    {"a user with the right", Row::WithRights, true, Request::Change, true, {}},
    {"a user without it", Row::WithoutRights, false, Request::View, false, {denied, denied}},
    {"a user without a row",
     Row::NotOnFile,
     false,
     Request::View,
     false,
     {notFound, denied, notFound, notFound, denied}},
    {"a user whose row cannot be read", Row::Unreadable, false, Request::None, false, {unreadable}},
};

TEST(UserRights, EachAskAnswersFromTheUsersRowAndAFailedReadIsToldOnceAPress) {
    for (const RightsCase& c : rightsCases) {
        SCOPED_TRACE(c.name);
        test::TempDataFolder folder;
        ASSERT_EQ(UserFile.open(), 0);
        UserFile.clear();
        USR.UserID = "ABC";
        USR.ItemRights = c.row == Row::WithoutRights ? 0 : 1;
        ASSERT_EQ(UserFile.add(), 0);
        ASSERT_EQ(UserFile.close(), 0);
        if (c.row == Row::Unreadable) {
            ASSERT_NO_FATAL_FAILURE(test::zeroFirstPageOf(folder, "UserFile"));
        }
        GLO.USERID = c.row == Row::NotOnFile ? "ZZZ" : "ABC";

        test::ScriptedUser user;
        for (int press = 1; press <= 2; ++press) {  // a later press meets the failure anew
            for (const std::string& box : c.boxes) user.answerMessage(box, 1);
            ++ui::Desktop::current().pressesTaken;
            const std::size_t before = user.messages().size();
            EXPECT_EQ(changeAllowed(UserRight::Items, "Item File"), c.changeAllowed);
            EXPECT_EQ(grantedRequest(UserRight::Items, Request::Change), c.changeGranted);
            globalRequest() = toByte(Request::Insert);
            globalResponse() = toByte(Response::Completed);
            EXPECT_EQ(requestAllowed(UserRight::Items, "Item File"), c.insertAllowed);
            EXPECT_EQ(requestOf(globalRequest()), c.insertAllowed ? Request::Insert : Request::None);
            EXPECT_EQ(responseOf(globalResponse()), c.insertAllowed ? Response::Completed : Response::Cancelled);
            ASSERT_EQ(user.messages().size() - before, c.boxes.size()) << "press " << press;
            for (std::size_t b = 0; b < c.boxes.size(); ++b)
                EXPECT_NE(user.messages()[before + b].request.text.find(c.boxes[b]), std::string::npos)
                    << user.messages()[before + b].request.text;
        }
        // A window opening asks only whether the row can be read: a row not on file says nothing.
        const bool unread = c.row == Row::Unreadable;
        if (unread) user.answerMessage(unreadable, 1);
        ++ui::Desktop::current().pressesTaken;
        const std::size_t before = user.messages().size();
        EXPECT_EQ(userRowUnreadable(), unread);
        EXPECT_EQ(user.messages().size() - before, unread ? 1u : 0u);
        if (unread) {
            EXPECT_EQ(user.messages().back().request.title, "Record Retrieval Error");
            EXPECT_NE(user.messages().back().request.text.find("malformed"), std::string::npos)
                << "the driver's reason: " << user.messages().back().request.text;
        }
        if (c.row == Row::NotOnFile || c.row == Row::Unreadable) {
            EXPECT_TRUE(USR.UserID.blank()) << "no rights of a row read before";
        }
        user.expectDone();
        AccessUserFile.Close();
    }
}

}  // namespace
}  // namespace krv
