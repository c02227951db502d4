/*
 * Tests that a window timer runs on virtual time, and how a scripted user's steps interleave with
 * its ticks. ProgressWindow counts one tick per Timer event and closes itself when the count
 * reaches its limit. On Cancel it asks for confirmation and closes only when the first button is
 * answered. The first test runs ten thousand ticks with no script. The second waits for ticks
 * before clicking Cancel twice: first answering the second button, then the first.
 */
#include <gtest/gtest.h>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "tests/support/scripted_user.h"

namespace krv::ui {
namespace {

// A progress window: one unit of work per timer tick, a Cancel button.
struct ProgressWindow {
    Window window{"Progress..."};
    int cancel;
    long ticks = 0;
    long limit;
    bool cancelled = false;

    explicit ProgressWindow(long limit) : limit(limit) {
        window.procedureName = "PrintReport";
        cancel = window.add(ControlType::Button, "?Progress:Cancel", "Cancel");
    }

    void run() {
        window.open();
        window.setTimer(10);
        while (auto e = window.nextEvent()) {
            // The close is posted on the Timer event that makes ticks equal to limit, so ticks
            // ends at exactly limit.
            if (e->code == EventCode::Timer && ++ticks == limit) window.post(EventCode::CloseWindow);
            if (e->code == EventCode::Accepted && e->control == cancel) {
                // The last argument makes button 2 ("&No") the default; only a result of 1, the
                // first button "&Yes", cancels the report.
                if (message("Are you sure you want to CANCEL this Report?", "Question", MessageIcon::Question, "&Yes|&No", 2) == 1) {
                    cancelled = true;
                    window.post(EventCode::CloseWindow);
                }
            }
        }
    }
};

TEST(Timer, TenThousandTicksRunToTheEndAtOnceOnVirtualTime) {
    test::ScriptedUser user;
    std::int64_t start = krv::clock().milliseconds();
    ProgressWindow progress(10000);
    progress.run();
    EXPECT_EQ(progress.ticks, 10000);
    // Each tick is a tenth of a second of virtual time; none of it was waited for.
    EXPECT_EQ(krv::clock().milliseconds() - start, 10000 * 100);
    user.expectDone();
}

TEST(Timer, StepsForTheWindowComeBeforeItsTimerUnlessTheScriptWaitsForTicks) {
    test::ScriptedUser user;
    user.in("PrintReport").waitTicks(25).click("?Progress:Cancel").answerMessage("CANCEL this Report", 2)
        .waitTicks(5).click("?Progress:Cancel").answerMessage("CANCEL this Report", 1);
    ProgressWindow progress(100000);
    progress.run();
    // 25 ticks pass before the Cancel answered with 2, which only returns to the loop, and 5 more
    // before the Cancel answered with 1: 25 + 5 = 30. The limit of 100000 is never reached, so
    // only the cancel closes the window.
    EXPECT_EQ(progress.ticks, 30);
    EXPECT_TRUE(progress.cancelled);
    user.expectDone();
}

}  // namespace
}  // namespace krv::ui
