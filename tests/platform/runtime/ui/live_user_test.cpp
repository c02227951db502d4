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
    user.send(views[0].id, type);
    UserAction click;
    click.kind = UserAction::Kind::Click;
    click.control = find(views[0], "?OK")->number;
    user.send(views[0].id, click);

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

}  // namespace
}  // namespace krv::ui
