#pragma once
// A person working a session's windows from another thread, as a browser front end does.
// The session may run several threads, each with windows of its own (one per window opened
// from the menu, with the windows it opens in turn); each blocks in its window's loop until
// that person's next input for one of its windows arrives (or the window's timer is due),
// and in a dialog until it is answered. Whenever a thread waits, and whenever one of its
// windows closes, it publishes a view of its open windows, which the front end draws.
// Input to a window of another thread than the one the person worked last brings that window
// to the front: it gains the focus (GainFocus) before the input, as on a desktop.
//
//     each session thread:  Desktop::current().setUser(&user); BrowseINMaster(); user.leave();
//     front end:            user.waitForViews(seen); user.views(); user.send(windowId, action);
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "platform/runtime/ui/user_action.h"
#include "platform/runtime/ui/user_seam.h"
#include "platform/runtime/ui/window_view.h"

namespace krv::ui {

using DialogRequest = std::variant<MessageRequest, PopupRequest, FileRequest, CalendarRequest>;

// A window as the front end sees it, with the session thread it is open on: the live user
// numbers the threads from 1 in the order they first wait for the person.
struct ThreadWindowView : WindowView {
    int thread = 0;
};

// Thrown on the session thread out of a wait for the person once the session is abandoned:
// it unwinds the procedures that would not close their windows, each window closing as its
// object goes.
class SessionAbandoned : public std::runtime_error {
public:
    SessionAbandoned() : std::runtime_error("the session ended") {}
};

class LiveUser : public UserSeam {
public:
    LiveUser();
    ~LiveUser() override;
    LiveUser(const LiveUser&) = delete;
    LiveUser& operator=(const LiveUser&) = delete;

    // --- the front end's side (any thread) ------------------------------------------------
    // Blocks until the session has published views newer than `seen` (or `timeoutMs` of real
    // time passed); returns the newest number, which the next call passes as `seen`.
    std::uint64_t waitForViews(std::uint64_t seen, int timeoutMs);
    // The open windows, thread by thread in the order the threads first waited, each
    // thread's bottom first; each view names its thread.
    std::vector<ThreadWindowView> views() const;
    // The dialog waiting for an answer; of several threads' dialogs, the one that has waited
    // longest, and `dialogThread` names its thread (0 when none waits).
    std::optional<DialogRequest> dialog() const;
    int dialogThread() const;
    // Whether the session waits for the person: some thread does, and every thread that has
    // windows does, a dialog asking or its window waiting for input with no timer of its own
    // to come (a report's progress does not wait for the person). A front end knows then that its last input has
    // been answered whole.
    bool waitsForPerson() const;
    // Input for window `windowId`; it is handled when that window's loop runs. Input for a
    // window under another of its thread's (a box it opened, modal to it) is the box's to
    // refuse: the box counts it answered and refused (Desktop::inputsRefused), and it never
    // reaches the window below, then or later, nor holds up any input after it. The session's
    // input not handled yet, wherever it waits (for a busy thread, behind a dialog, in the
    // queue of a window under another), is bounded: up to `mostPendingActions` inputs holding
    // `mostPendingTextBytes` of text; beyond that it is refused (false).
    [[nodiscard]] bool send(int windowId, UserAction action);
    // The person moved to the windows of window `windowId`'s thread without input to them (a
    // click on its tab, the keys on the tabs): it comes to the front as input to it would. False
    // when no thread waits with that window.
    bool bringToFront(int windowId);
    static constexpr std::size_t mostPendingActions = 256;
    static constexpr std::size_t mostPendingTextBytes = std::size_t{1} << 20;
    // Answers the dialog `dialog` shows: a button or item number (0 closed), a file name, a
    // date.
    void answer(int choice);
    void answerFile(std::optional<std::string> fileName);
    void answerDate(long date);
    std::vector<Notice> takeNotices();                  // what was shown since the last call
    // The session ends whatever its windows want (they were asked to close and would not):
    // every session thread's wait for the person throws SessionAbandoned, and so does every
    // later one, unless an unwinding is already under way, when a wait returns at once as if
    // cancelled. Nothing the person sends is taken any more.
    void abandon();

    // Runs on the session thread each time it starts to wait for the person (for input or an
    // answer), that is once the work before it is done; set before the session runs.
    std::function<void()> whenWaiting;

    // --- the session thread's side (the seam) ---------------------------------------------
    void awaitInput(Window& window) override;
    // Hands over input sent meanwhile, and publishes the windows now and then (every
    // publishEveryMs of the clock) so that the front end sees the work move.
    void pollInput(Window& window) override;
    static constexpr std::int64_t publishEveryMs = 100;
    // How often a wait for input looks whether the company's files were written meanwhile
    // (the window then gets a DataChanged event).
    static constexpr std::int64_t writeCheckMs = 250;
    int messageBox(const MessageRequest& request) override;
    int popup(const PopupRequest& request) override;
    std::optional<std::string> fileDialog(const FileRequest& request) override;
    long calendar(const CalendarRequest& request) override;
    void notice(const Notice& notice) override;
    // The calling thread works none of this person's windows any more (its procedure has
    // returned): its views go from the front end's. The last call on a session thread.
    void leave();

private:
    using Answer = std::variant<int, std::optional<std::string>, long>;
    class InputLoad;  // what the input sent and not handled yet holds

    // What the live user keeps of one session thread.
    struct Lane {
        int number = 0;  // its key in lanes_
        std::thread::id owner;
        std::int64_t publishedAt = 0;  // clock milliseconds
        std::vector<ThreadWindowView> views;
        std::map<int, Window*> waitingWindows;  // set only while the thread waits
        bool waitsWithoutTimer = false;         // it waits for input alone, with no timer due
        int topWindow = 0;                      // of waitingWindows, the one on top
        std::optional<DialogRequest> dialog;
        std::uint64_t dialogOrder = 0;  // when it was asked, among all dialogs
        std::optional<Answer> answer;
        std::uint64_t writesSeen = 0;  // allTableWrites() when it last looked
    };

    Lane& ownLane(std::unique_lock<std::mutex>& lock);  // the calling thread's, made when new
    Lane* dialogLane();                                 // the lane of the dialog shown
    const Lane* dialogLane() const;
    void publish(Lane& lane);         // on the lane's thread
    void deliverPending(Lane& lane);  // into the lane's open windows
    // Hands `action` to the lane's waiting window `window`, or refuses it through the top one.
    static void deliver(Lane& lane, int window, UserAction action);
    void answerWith(Answer answer);
    Answer ask(DialogRequest request);

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::uint64_t generation_ = 0;
    std::map<int, Lane> lanes_;  // by number, from 1
    int lastLane_ = 0;
    int frontLane_ = 0;  // the lane of the window the person worked last (0: none yet)
    // Lane `lane` comes to the front: `window`, one of its windows, gains the focus when
    // another lane was there. Called with the mutex held.
    void comeToFront(int lane, Window& window);
    std::uint64_t lastDialog_ = 0;
    std::deque<std::pair<int, UserAction>> pending_;
    std::shared_ptr<InputLoad> load_;
    std::vector<Notice> notices_;
    bool abandoned_ = false;
};

}  // namespace krv::ui
