#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/live_user.h"
#include "tests/platform/runtime/ui/demo_form.h"

namespace krv::ui {
namespace {

// The front end's view of the control `useName` in `view`.
const ControlView* find(const WindowView& view, const std::string& useName) {
    for (const ControlView& c : view.controls) {
        if (c.useName == useName) return &c;
    }
    return nullptr;
}

TEST(LiveUser, SessionThreadBlocksUntilTheFrontEndSendsInputAndAnswersItsDialogs) {
    LiveUser user;
    demo::DemoForm form;
    form.city = "Paris";
    int saved = -1;
    std::thread session([&] {
        Desktop::current().setUser(&user);
        form.onEvent = [&](const Event& e) {
            if (e.code == EventCode::Completed) saved = message("Saved.", "Done", MessageIcon::Information, "&OK");
            return false;
        };
        form.run();
        Desktop::current().setUser(nullptr);
    });

    // The session waits in the form's loop: the front end sees the window and its values.
    std::uint64_t seen = user.waitForViews(0, 10000);
    std::vector<WindowView> views = user.views();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].caption, "Demo Form");
    ASSERT_TRUE(find(views[0], "?City"));
    EXPECT_EQ(find(views[0], "?City")->text, "Paris");
    EXPECT_FALSE(find(views[0], "?Hidden")->visible);

    UserAction type;
    type.kind = UserAction::Kind::Type;
    type.control = find(views[0], "?City")->number;
    type.text = "Lima";
    type.replace = true;
    EXPECT_TRUE(user.send(views[0].id, type));
    UserAction click;
    click.kind = UserAction::Kind::Click;
    click.control = find(views[0], "?OK")->number;
    EXPECT_TRUE(user.send(views[0].id, click));

    // OK runs the accept-all pass; Completed shows a message the front end answers.
    while (!user.dialog()) seen = user.waitForViews(seen, 10000);
    auto dialog = user.dialog();
    ASSERT_TRUE(std::holds_alternative<MessageRequest>(*dialog));
    EXPECT_EQ(std::get<MessageRequest>(*dialog).text, "Saved.");
    user.answer(1);
    session.join();

    EXPECT_EQ(form.city, "Lima");
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(form.completed);
    std::vector<Notice> notices = user.takeNotices();
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[0].kind, NoticeKind::WindowOpened);
    EXPECT_EQ(notices[1].kind, NoticeKind::WindowClosed);
}

// Input sent while the session shows a message waits for it, up to a bound: a flood of input
// is refused instead of piling up, and what waited reaches the window once the message is
// answered.
TEST(LiveUser, InputWaitingWhileAMessageIsOpenIsBounded) {
    LiveUser user;
    demo::DemoForm form;
    bool shown = false;
    std::thread session([&] {
        Desktop::current().setUser(&user);
        form.onEvent = [&](const Event& e) {
            if (e.code == EventCode::Accepted && e.control == form.ok && !shown) {
                shown = true;
                message("Wait.", "Busy", MessageIcon::Information, "&OK");
            }
            return false;
        };
        form.run();
        Desktop::current().setUser(nullptr);
    });
    std::uint64_t seen = user.waitForViews(0, 10000);
    const WindowView view = user.views()[0];
    UserAction click;
    click.kind = UserAction::Kind::Click;
    click.control = find(view, "?OK")->number;
    ASSERT_TRUE(user.send(view.id, click));
    while (!user.dialog()) seen = user.waitForViews(seen, 10000);

    UserAction type;
    type.kind = UserAction::Kind::Type;
    type.control = find(view, "?City")->number;
    type.text = "Lima";
    int taken = 0;
    for (std::size_t n = 0; n < LiveUser::mostPendingActions + 50; ++n) taken += user.send(view.id, type) ? 1 : 0;
    EXPECT_EQ(taken, static_cast<int>(LiveUser::mostPendingActions));
    type.text = std::string(LiveUser::mostPendingTextBytes, 'x');
    EXPECT_FALSE(user.send(view.id, type)) << "text beyond the bound";

    user.answer(1);
    session.join();
    EXPECT_TRUE(form.completed);
}

}  // namespace
}  // namespace krv::ui
