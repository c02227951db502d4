// The front end numbers its inputs; the windows' views tell the latest one answered, that is
// taken with all the work it caused done, so that keys typed meanwhile wait for the focus the
// work leaves.
#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/live_user.h"
#include "tests/platform/runtime/ui/demo_form.h"

namespace krv::ui {
namespace {

TEST(InputAnswered, TheViewsTellAnInputAnsweredOnlyOnceTheWorkItCausedIsDone) {
    LiveUser user;
    demo::DemoForm form;
    form.onEvent = [&](const Event& e) {
        // Leaving the name asks a question first: the Tab that left it is taken, not answered.
        if (e.code == EventCode::Accepted && e.control == form.nameEntry)
            message("Sure?", "Name", MessageIcon::Question);
        return false;
    };
    std::thread session([&] {
        Desktop::current().setUser(&user);
        form.run();
        Desktop::current().setUser(nullptr);
    });

    std::uint64_t seen = user.waitForViews(0, 10000);
    const int window = user.views().at(0).id;
    EXPECT_EQ(user.views().at(0).inputAnswered, 0u);
    UserAction type;
    type.kind = UserAction::Kind::Type;
    type.control = form.nameEntry;
    type.text = "Lima";
    type.number = 6;
    EXPECT_TRUE(user.send(window, type));
    UserAction tab;
    tab.kind = UserAction::Kind::Key;
    tab.key = key::tab;
    tab.number = 7;
    EXPECT_TRUE(user.send(window, tab));

    while (!user.dialog()) seen = user.waitForViews(seen, 10000);
    EXPECT_LT(user.views().at(0).inputAnswered, 7u) << "the question still holds the Tab's work";
    user.answer(1);
    while (user.views().empty() || user.views().at(0).inputAnswered != 7u) seen = user.waitForViews(seen, 10000);
    EXPECT_EQ(user.views().at(0).focus, form.cityEntry) << "answered with the focus where the Tab left it";

    UserAction close;
    close.kind = UserAction::Kind::Close;
    EXPECT_TRUE(user.send(window, close));
    session.join();
}

}  // namespace
}  // namespace krv::ui
