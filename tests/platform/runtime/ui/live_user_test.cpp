#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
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

// The front end's side of two session threads: their windows by caption, and waiting for
// what they show.
struct FrontEnd {
    LiveUser& user;
    std::uint64_t seen = 0;

    std::optional<ThreadWindowView> shown(const std::string& caption) const {
        for (const ThreadWindowView& view : user.views())
            if (view.caption == caption) return view;
        return std::nullopt;
    }
    void waitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 100 && !done(); ++i) seen = user.waitForViews(seen, 100);
        ASSERT_TRUE(done());
    }
    // Types `text` over the city of `view`.
    void typeCity(const WindowView& view, const std::string& text) const {
        UserAction type;
        type.kind = UserAction::Kind::Type;
        type.control = find(view, "?City")->number;
        type.text = text;
        type.replace = true;
        EXPECT_TRUE(user.send(view.id, type));
    }
};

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
    std::vector<ThreadWindowView> views = user.views();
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

// Runs `form` on a session thread of `user`, with `onEvent` as its handling.
std::thread runForm(LiveUser& user, demo::DemoForm& form, std::function<bool(const Event&)> onEvent) {
    return std::thread([&user, &form, onEvent = std::move(onEvent)] {
        Desktop::current().setUser(&user);
        form.onEvent = onEvent;
        form.run();
        Desktop::current().setUser(nullptr);
    });
}

// A click on button `useName` of `view`.
UserAction clickOn(const WindowView& view, const std::string& useName) {
    UserAction click;
    click.kind = UserAction::Kind::Click;
    click.control = find(view, useName)->number;
    return click;
}

// Input sent while the session shows a message waits for it, up to a bound: a flood of input
// is refused instead of piling up, and what waited reaches the window once the message is
// answered.
TEST(LiveUser, InputWaitingWhileAMessageIsOpenIsBounded) {
    LiveUser user;
    demo::DemoForm form;
    bool shown = false;
    std::thread session = runForm(user, form, [&](const Event& e) {
        if (e.code == EventCode::Accepted && e.control == form.ok && !shown) {
            shown = true;
            message("Wait.", "Busy", MessageIcon::Information, "&OK");
        }
        return false;
    });
    std::uint64_t seen = user.waitForViews(0, 10000);
    const WindowView view = user.views()[0];
    ASSERT_TRUE(user.send(view.id, clickOn(view, "?OK")));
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

// A report's progress window works on a timer and looks for input between its steps: input
// for the window under it waits there until the progress window closes, and that waiting
// counts against the same bound as input waiting anywhere else.
TEST(LiveUser, InputForAWindowUnderAWorkingOneIsBoundedToo) {
    LiveUser user;
    demo::DemoForm form;
    std::atomic<bool> workDone = false;
    std::thread session = runForm(user, form, [&](const Event& e) {
        if (e.code != EventCode::Accepted || e.control != form.ok || workDone) return false;
        Window progress("Progress...");
        progress.open();
        progress.paceTimer(1);
        while (auto step = progress.nextEvent()) {
            if (step->code == EventCode::Timer && workDone) progress.post(EventCode::CloseWindow);
        }
        return true;
    });
    std::uint64_t seen = user.waitForViews(0, 10000);
    const WindowView view = user.views()[0];
    ASSERT_TRUE(user.send(view.id, clickOn(view, "?OK")));
    auto working = [&] { return user.views().size() == 2; };
    for (int i = 0; i < 100 && !working(); ++i) seen = user.waitForViews(seen, 100);
    ASSERT_TRUE(working());

    UserAction type;
    type.kind = UserAction::Kind::Type;
    type.control = find(view, "?Name")->number;
    type.text = "x";
    type.replace = true;
    std::size_t taken = 0;
    for (int round = 0; round < 4; ++round) {
        for (std::size_t n = 0; n < LiveUser::mostPendingActions / 2; ++n) taken += user.send(view.id, type) ? 1 : 0;
        seen = user.waitForViews(seen, 10000);  // the progress window looked for input meanwhile
    }
    EXPECT_EQ(taken, LiveUser::mostPendingActions);

    workDone = true;
    for (int i = 0; i < 100 && working(); ++i) seen = user.waitForViews(seen, 100);
    ASSERT_FALSE(working());
    // Handled input gives its place back.
    for (int i = 0; i < 100 && !user.send(view.id, type); ++i) seen = user.waitForViews(seen, 100);
    for (int i = 0; i < 100 && !user.send(view.id, clickOn(view, "?Cancel")); ++i) seen = user.waitForViews(seen, 100);
    session.join();
}

// A form that opens a small box of its own holds input for the form until the box closes: a
// click on the form behind is the box's to refuse. It is answered at once and counted refused,
// the form never acts on it (not even once the box has gone), and the box's own input goes on.
TEST(LiveUser, InputForAWindowUnderABoxIsRefusedAndNeverHoldsTheBoxUp) {
    LiveUser user;
    demo::DemoForm form;
    std::atomic<bool> boxClosed = false;
    std::thread session = runForm(user, form, [&](const Event& e) {
        if (e.code != EventCode::Accepted || e.control != form.nameEntry) return false;
        Window box("Category");
        const int value = box.add(ControlType::Entry, "?Value");
        box.add(ControlType::Button, "?BoxOK", "OK");
        box.open();
        while (auto step = box.nextEvent()) {
            if (step->code == EventCode::Accepted && step->control != value) box.post(EventCode::CloseWindow);
        }
        boxClosed = true;
        return true;
    });
    std::uint64_t seen = user.waitForViews(0, 10000);
    const WindowView formView = user.views()[0];
    UserAction type;
    type.kind = UserAction::Kind::Type;
    type.control = form.nameEntry;
    type.text = "Boxes";
    type.number = 1;
    ASSERT_TRUE(user.send(formView.id, type));
    UserAction tab;
    tab.kind = UserAction::Kind::Key;
    tab.key = key::tab;
    tab.number = 2;
    ASSERT_TRUE(user.send(formView.id, tab));
    auto boxShown = [&] { return user.views().size() == 2 && user.views()[1].inputAnswered >= 2; };
    while (!boxShown()) seen = user.waitForViews(seen, 10000);

    // Behind the box: a click into the form, its Cancel, its close box. Each is answered and
    // refused; none waits for the box to close.
    const std::uint64_t refusedBefore = user.views()[1].inputsRefused;
    UserAction focus;
    focus.kind = UserAction::Kind::Focus;
    focus.control = form.quantityEntry;
    focus.number = 3;
    UserAction cancel = clickOn(formView, "?Cancel");
    cancel.number = 4;
    UserAction close;
    close.kind = UserAction::Kind::Close;
    close.number = 5;
    for (const UserAction& behind : {focus, cancel, close}) ASSERT_TRUE(user.send(formView.id, behind));
    auto refused = [&] { return user.views().size() == 2 && user.views()[1].inputAnswered >= 5; };
    while (!refused()) seen = user.waitForViews(seen, 10000);
    EXPECT_EQ(user.views()[1].inputsRefused, refusedBefore + 3);
    EXPECT_EQ(user.views()[1].caption, "Category") << "the box stays open and on top";

    // The box's own OK closes it; the form is as the Tab left it, and still open.
    const WindowView boxView = user.views()[1];
    UserAction boxOk = clickOn(boxView, "?BoxOK");
    boxOk.number = 6;
    ASSERT_TRUE(user.send(boxView.id, boxOk));
    while (!boxClosed || user.views().size() != 1 || user.views()[0].inputAnswered < 6)
        seen = user.waitForViews(seen, 10000);
    EXPECT_EQ(user.views()[0].focus, form.cityEntry) << "the click into the quantity was not acted on later";
    EXPECT_FALSE(form.completed);

    UserAction closeForm;
    closeForm.kind = UserAction::Kind::Close;
    ASSERT_TRUE(user.send(formView.id, closeForm));
    session.join();
}

// Two threads of one session each work a window of their own: input goes to the thread whose
// window it names, input for a busy thread waits for it while the other thread goes on, the
// dialog that has waited longest is the one shown and answered, and a thread that leaves takes
// its views with it.
TEST(LiveUser, EachThreadWorksItsOwnWindowsAndTheirDialogsAreAnsweredInTurn) {
    LiveUser user;
    demo::DemoForm first, second;
    second.window.caption = "Second Form";
    auto work = [&](demo::DemoForm& form, const std::string& question) {
        bool asked = false;
        Desktop::current().setUser(&user);
        form.onEvent = [&](const Event& e) {
            if (e.code != EventCode::Accepted || e.control != form.ok || asked) return false;
            asked = true;
            message(question, "Sure?", MessageIcon::Question, "&Yes");
            return true;  // the form stays open
        };
        form.run();
        Desktop::current().setUser(nullptr);
        user.leave();
    };
    std::thread firstThread([&] { work(first, "First?"); });
    std::thread secondThread([&] { work(second, "Second?"); });

    FrontEnd front{user};
    auto shown = [&](const std::string& caption) { return front.shown(caption); };
    auto waitFor = [&](const std::function<bool()>& done) { front.waitFor(done); };
    waitFor([&] { return shown("Demo Form") && shown("Second Form"); });
    const ThreadWindowView a = *shown("Demo Form"), b = *shown("Second Form");
    EXPECT_NE(a.thread, b.thread);
    EXPECT_GT(a.thread, 0);
    EXPECT_GT(b.thread, 0);
    auto typeCity = [&](const WindowView& view, const std::string& text) { front.typeCity(view, text); };
    auto clickOk = [&](const WindowView& view) {
        UserAction click;
        click.kind = UserAction::Kind::Click;
        click.control = find(view, "?OK")->number;
        EXPECT_TRUE(user.send(view.id, click));
    };
    auto city = [&](const std::string& caption) {
        auto view = shown(caption);
        return view ? find(*view, "?City")->text : std::string();
    };

    // The second thread asks; what is typed for its window waits while the first goes on.
    clickOk(b);
    waitFor([&] { return user.dialogThread() == b.thread; });
    typeCity(b, "Rome");
    typeCity(a, "Lima");
    waitFor([&] { return city("Demo Form").starts_with("Lima"); });
    clickOk(a);
    // Both ask now: the older question is shown first, and the answer goes to it.
    for (int i = 0; i < 20; ++i) front.seen = user.waitForViews(front.seen, 10);
    EXPECT_EQ(user.dialogThread(), b.thread);
    EXPECT_EQ(std::get<MessageRequest>(*user.dialog()).text, "Second?");
    user.answer(1);
    waitFor([&] { return user.dialogThread() == a.thread; });
    EXPECT_EQ(std::get<MessageRequest>(*user.dialog()).text, "First?");
    user.answer(1);
    waitFor([&] { return city("Second Form").starts_with("Rome"); });

    clickOk(a);
    firstThread.join();
    waitFor([&] { return !shown("Demo Form"); });
    ASSERT_EQ(user.views().size(), 1u);
    EXPECT_EQ(user.views()[0].thread, b.thread);
    clickOk(b);
    secondThread.join();
    EXPECT_TRUE(first.completed);
    EXPECT_TRUE(second.completed);
    EXPECT_EQ(first.city, "Lima");
    EXPECT_EQ(second.city, "Rome");
    EXPECT_TRUE(user.views().empty());
}

// Working a window of another thread than the one worked last moves to it: the window gains
// the focus before the input, as a desktop window moved to does; further input to it does not
// raise the event again.
TEST(LiveUser, InputToAnotherThreadsWindowRaisesItsGainFocusFirst) {
    LiveUser user;
    demo::DemoForm first, second;
    second.window.caption = "Second Form";
    std::atomic<int> firstGained = 0, secondGained = 0;
    auto work = [&](demo::DemoForm& form, std::atomic<int>& gained) {
        Desktop::current().setUser(&user);
        form.onEvent = [&](const Event& e) {
            if (e.code == EventCode::GainFocus) ++gained;
            return false;
        };
        form.run();
        Desktop::current().setUser(nullptr);
        user.leave();
    };
    std::thread firstThread([&] { work(first, firstGained); });
    std::thread secondThread([&] { work(second, secondGained); });

    FrontEnd front{user};
    auto shown = [&](const std::string& caption) { return front.shown(caption); };
    auto waitFor = [&](const std::function<bool()>& done) { front.waitFor(done); };
    auto typeCity = [&](const std::string& caption, const std::string& text) {
        front.typeCity(*shown(caption), text);
        waitFor([&] { return shown(caption) && find(*shown(caption), "?City")->text.starts_with(text); });
    };
    waitFor([&] { return shown("Demo Form") && shown("Second Form"); });
    typeCity("Demo Form", "Lima");
    const int firstBefore = firstGained, secondBefore = secondGained;
    typeCity("Second Form", "Rome");
    typeCity("Second Form", "Oslo");
    EXPECT_EQ(secondGained - secondBefore, 1);
    EXPECT_EQ(firstGained - firstBefore, 0);
    typeCity("Demo Form", "Riga");
    EXPECT_EQ(firstGained - firstBefore, 1);
    EXPECT_EQ(secondGained - secondBefore, 1);

    // Moving to a window's tab brings it to the front without input, once. The move is taken
    // once the window's thread waits: its view may show the last input while it still works.
    const int secondId = shown("Second Form")->id;
    waitFor([&] { return user.bringToFront(secondId); });
    EXPECT_TRUE(user.bringToFront(secondId));
    waitFor([&] { return secondGained - secondBefore == 2; });
    EXPECT_FALSE(user.bringToFront(-1));
    typeCity("Second Form", "Kyiv");
    EXPECT_EQ(secondGained - secondBefore, 2);
    EXPECT_EQ(firstGained - firstBefore, 1);

    for (const char* caption : {"Demo Form", "Second Form"}) {
        UserAction close;
        close.kind = UserAction::Kind::Close;
        EXPECT_TRUE(user.send(shown(caption)->id, close));
    }
    firstThread.join();
    secondThread.join();
}

}  // namespace
}  // namespace krv::ui
