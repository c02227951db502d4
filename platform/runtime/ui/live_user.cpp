#include "platform/runtime/ui/live_user.h"

#include <algorithm>
#include <chrono>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/window.h"

namespace krv::ui {

namespace {

constexpr std::int64_t longWaitMs = 3600 * 1000;   // waits are re-armed after this

// Leaves an abandoned session's wait: by unwinding, unless an unwinding is under way already
// (a window's destructor that waits), when the wait just returns.
void leaveAbandoned() {
    if (std::uncaught_exceptions() == 0) throw SessionAbandoned();
}

}  // namespace

std::uint64_t LiveUser::waitForViews(std::uint64_t seen, int timeoutMs) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return generation_ > seen; });
    return generation_;
}

std::vector<WindowView> LiveUser::views() const {
    std::lock_guard lock(mutex_);
    return views_;
}

std::optional<DialogRequest> LiveUser::dialog() const {
    std::lock_guard lock(mutex_);
    return dialog_;
}

bool LiveUser::send(int windowId, UserAction action) {
    std::lock_guard lock(mutex_);
    if (abandoned_) return true;  // dropped: the session is going
    if (auto it = waitingWindows_.find(windowId); it != waitingWindows_.end()) {
        it->second->input(std::move(action));   // wakes the session waiting on it
        return true;
    }
    if (pending_.size() >= mostPendingActions || pendingTextBytes_ + action.text.size() > mostPendingTextBytes)
        return false;
    pendingTextBytes_ += action.text.size();
    pending_.emplace_back(windowId, std::move(action));
    return true;
}

void LiveUser::answer(int choice) {
    {
        std::lock_guard lock(mutex_);
        answer_ = choice;
    }
    changed_.notify_all();
}

void LiveUser::answerFile(std::optional<std::string> fileName) {
    {
        std::lock_guard lock(mutex_);
        answer_ = std::move(fileName);
    }
    changed_.notify_all();
}

void LiveUser::answerDate(long date) {
    {
        std::lock_guard lock(mutex_);
        answer_ = date;
    }
    changed_.notify_all();
}

std::vector<Notice> LiveUser::takeNotices() {
    std::lock_guard lock(mutex_);
    return std::exchange(notices_, {});
}

void LiveUser::publish(std::unique_lock<std::mutex>&) {
    publishedAt_ = krv::clock().milliseconds();
    views_.clear();
    for (Window* window : Desktop::current().windows()) views_.push_back(window->snapshot());
    ++generation_;
    changed_.notify_all();
}

void LiveUser::deliverPending(std::unique_lock<std::mutex>&) {
    for (Window* open : Desktop::current().windows()) waitingWindows_[open->id()] = open;
    for (auto& [id, action] : pending_) {
        if (auto it = waitingWindows_.find(id); it != waitingWindows_.end()) it->second->input(std::move(action));
    }
    pending_.clear();
    pendingTextBytes_ = 0;
}

void LiveUser::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    pending_.clear();
    pendingTextBytes_ = 0;
    UserAction wake;
    wake.kind = UserAction::Kind::Close;
    for (auto& [id, window] : waitingWindows_) window->input(wake);
    changed_.notify_all();
}

void LiveUser::pollInput(Window&) {
    std::unique_lock lock(mutex_);
    if (abandoned_) {
        lock.unlock();
        return leaveAbandoned();
    }
    deliverPending(lock);
    waitingWindows_.clear();  // the session does not wait: later input stays pending
    if (krv::clock().milliseconds() - publishedAt_ >= publishEveryMs) publish(lock);
}

void LiveUser::awaitInput(Window& window) {
    if (whenWaiting) whenWaiting();
    {
        std::unique_lock lock(mutex_);
        if (abandoned_) {
            lock.unlock();
            return leaveAbandoned();
        }
        // Input that came while the session was busy goes to its windows now.
        deliverPending(lock);
        publish(lock);
    }
    const std::int64_t due = window.timerDue();
    const std::int64_t until = due >= 0 ? due : krv::clock().milliseconds() + longWaitMs;
    // The wait looks now and then whether the company's files were written meanwhile: the
    // window then hears of it, so that its lists show what another station wrote.
    while (!window.waitForInput(std::min(until, krv::clock().milliseconds() + writeCheckMs)) &&
           krv::clock().milliseconds() < until) {
        if (allTableWrites() == writesSeen_) continue;
        writesSeen_ = allTableWrites();
        window.post(EventCode::DataChanged);
    }
    std::unique_lock lock(mutex_);
    waitingWindows_.clear();
    if (abandoned_) {
        lock.unlock();
        leaveAbandoned();
    }
}

LiveUser::Answer LiveUser::ask(DialogRequest request) {
    if (whenWaiting) whenWaiting();
    std::unique_lock lock(mutex_);
    if (!abandoned_) {
        dialog_ = std::move(request);
        answer_.reset();
        publish(lock);
    }
    while (!answer_ && !abandoned_)
        krv::clock().waitUntil(changed_, lock, krv::clock().milliseconds() + longWaitMs,
                               [&] { return answer_.has_value() || abandoned_; });
    dialog_.reset();
    if (abandoned_) {
        answer_.reset();
        lock.unlock();
        leaveAbandoned();
        // Closed without a choice; `request` still tells its kind.
        if (std::holds_alternative<FileRequest>(request)) return std::optional<std::string>();
        if (std::holds_alternative<CalendarRequest>(request)) return 0L;
        return 0;
    }
    Answer answer = std::move(*answer_);
    answer_.reset();
    return answer;
}

int LiveUser::messageBox(const MessageRequest& request) {
    Answer answer = ask(request);
    return std::holds_alternative<int>(answer) ? std::get<int>(answer) : 0;
}

int LiveUser::popup(const PopupRequest& request) {
    Answer answer = ask(request);
    return std::holds_alternative<int>(answer) ? std::get<int>(answer) : 0;
}

std::optional<std::string> LiveUser::fileDialog(const FileRequest& request) {
    Answer answer = ask(request);
    if (auto* name = std::get_if<std::optional<std::string>>(&answer)) return *name;
    return std::nullopt;
}

long LiveUser::calendar(const CalendarRequest& request) {
    Answer answer = ask(request);
    return std::holds_alternative<long>(answer) ? std::get<long>(answer) : 0;
}

void LiveUser::notice(const Notice& notice) {
    std::unique_lock lock(mutex_);
    notices_.push_back(notice);
    // A closed window leaves the person's screen at once, not at the session's next wait: the
    // session may go on to wait elsewhere (a report's previewer) or work for a while first.
    if (notice.kind == NoticeKind::WindowClosed) publish(lock);
}

}  // namespace krv::ui
