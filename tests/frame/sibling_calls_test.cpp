/*
 * Checks three small helpers: choosing a job by name in a scripted dialog, sending a list's rows
 * on to the krvin module with a header, and dating a file that has no date of its own.
 */
#include "frame/sibling_calls.h"

#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/list_rows.h"
#include "records/globals.h"
#include "suite/call_log.h"
#include "suite/send_to.h"
#include "tests/support/scripted_user.h"

namespace krv {
namespace {

const std::vector<std::string> candidates = {"J00001 - Harbour Bridge", "J00002 - Harbour Tunnel"};

TEST(SiblingCalls, JobByNameGivesTheChosenJobOrNone) {
    // With JOBIDLEN at 6, choosing the row "J00002 - Harbour Tunnel" yields only its first six
    // characters.
    GLO.JOBIDLEN = 6;
    test::ScriptedUser user;
    user.in("SELECTJOBBYNAME").click("?Cancel");
    EXPECT_EQ(selectJobByName(candidates, 120, 45), "");
    // The two numbers are combined into GLO.INCREMENT as 120 plus 45 thousandths, and both
    // candidates are queued in RXQUEUE.
    EXPECT_DOUBLE_EQ(GLO.INCREMENT, 120.045);
    EXPECT_EQ(GLO.RXQUEUE.records(), 2u);

    user.in("SELECTJOBBYNAME").clickRow("?List", 2).click("?Select");
    EXPECT_EQ(selectJobByName(candidates, 120, 45), "J00002");
    user.expectDone();
}

TEST(SiblingCalls, ASentListCarriesTheGroupTheDataLibraryExpects) {
    ui::Window window("Areas");
    int list = window.add(ui::ControlType::List, "?List");
    ui::TextRows rows({{"A1", "Shelf"}, {"A2", "Bin"}});
    window.list(list).setFormat("40L(2)~Area~@s10@80L(2)~Description~@s30@");
    window.list(list).bind(&rows);
    sendListTo(window, list, "Areas at Location MAIN");
    suite::SentList sent = suite::lastSentList();
    EXPECT_EQ(sent.groupSize, 528);
    EXPECT_EQ(sent.group.VERSION, 2);
    EXPECT_EQ(sent.group.LISTCONTROL, list);
    EXPECT_EQ(sent.group.HEADER, "Areas at Location MAIN");
    EXPECT_EQ(sent.group.OPTIONS, 0);
    EXPECT_EQ(sent.module, "krvin");
}

TEST(SiblingCalls, AFileWithoutADateTakesTodayAndNow) {
    FakeClock clock;
    ScopedClock scoped(clock);
    // A path that does not exist has no date or time, so the fake clock's today and now are
    // returned.
    EXPECT_EQ(fileDateOrToday("\\nowhere\\photo.png"), clock.today());
    EXPECT_EQ(fileTimeOrNow("\\nowhere\\photo.png"), clock.now());
}

}  // namespace
}  // namespace krv
