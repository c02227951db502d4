#include "platform/runtime/ui/live_user.h"

#include <algorithm>
#include <chrono>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/table_writes.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/window.h"

namespace krv::ui {

namespace {

constexpr std::int64_t longWaitMs = std::int64_t{3600} * 1000;  // waits are re-armed after this

// Leaves an abandoned session's wait: by unwinding, unless an unwinding is under way already
// (a window's destructor that waits), when the wait just returns.
void leaveAbandoned() {
    if (std::uncaught_exceptions() == 0) throw SessionAbandoned();
}

}  // namespace

// Counts the input sent and not handled yet; each input holds its share until it goes,
// whether it is handled, dropped with its window or cleared when the session ends.
class LiveUser::InputLoad : public std::enable_shared_from_this<InputLoad> {
public:
    // The share of an input of `textBytes`, or nothing when the bound is reached.
    std::shared_ptr<const void> take(std::size_t textBytes) {
        std::lock_guard lock(mutex_);
        if (actions_ >= mostPendingActions || textBytes_ + textBytes > mostPendingTextBytes) return nullptr;
        ++actions_;
        textBytes_ += textBytes;
        return {this, [load = shared_from_this(), textBytes](const void*) { load->give(textBytes); }};
    }

private:
    void give(std::size_t textBytes) {
        std::lock_guard lock(mutex_);
        --actions_;
        textBytes_ -= textBytes;
    }

    std::mutex mutex_;
    std::size_t actions_ = 0;
    std::size_t textBytes_ = 0;
};

LiveUser::LiveUser() : load_(std::make_shared<InputLoad>()) {}

LiveUser::~LiveUser() = default;

std::uint64_t LiveUser::waitForViews(std::uint64_t seen, int timeoutMs) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return generation_ > seen; });
    return generation_;
}

std::vector<ThreadWindowView> LiveUser::views() const {
    std::lock_guard lock(mutex_);
    std::vector<ThreadWindowView> all;
    for (const auto& [number, lane] : lanes_) all.insert(all.end(), lane.views.begin(), lane.views.end());
    return all;
}

const LiveUser::Lane* LiveUser::dialogLane() const {
    const Lane* shown = nullptr;
    for (const auto& [number, lane] : lanes_) {
        if (lane.dialog && (!shown || lane.dialogOrder < shown->dialogOrder)) shown = &lane;
    }
    return shown;
}

LiveUser::Lane* LiveUser::dialogLane() { return const_cast<Lane*>(std::as_const(*this).dialogLane()); }

std::optional<DialogRequest> LiveUser::dialog() const {
    std::lock_guard lock(mutex_);
    const Lane* lane = dialogLane();
    return lane ? lane->dialog : std::nullopt;
}

bool LiveUser::waitsForPerson() const {
    std::lock_guard lock(mutex_);
    const auto waits = [](const auto& numbered) {
        const Lane& lane = numbered.second;
        return (lane.dialog && !lane.answer) || lane.waitsWithoutTimer;
    };
    const auto idle = [&](const auto& numbered) { return numbered.second.views.empty() || waits(numbered); };
    return pending_.empty() && std::any_of(lanes_.begin(), lanes_.end(), waits) &&
           std::all_of(lanes_.begin(), lanes_.end(), idle);
}

int LiveUser::dialogThread() const {
    std::lock_guard lock(mutex_);
    const Lane* shown = dialogLane();
    return shown ? shown->number : 0;
}

bool LiveUser::send(int windowId, UserAction action) {
    std::lock_guard lock(mutex_);
    if (abandoned_) return true;  // dropped: the session is going
    action.held = load_->take(action.text.size());
    if (!action.held) return false;
    for (auto& [number, lane] : lanes_) {
        if (auto it = lane.waitingWindows.find(windowId); it != lane.waitingWindows.end()) {
            comeToFront(number, *it->second);
            deliver(lane, windowId, std::move(action));  // wakes the thread waiting on it
            return true;
        }
    }
    pending_.emplace_back(windowId, std::move(action));
    return true;
}

void LiveUser::comeToFront(int lane, Window& window) {
    // A window of another thread than the one worked last comes to the front: it gains the
    // focus, as a desktop window moved to does.
    if (frontLane_ == lane) return;
    if (frontLane_ != 0) window.post(EventCode::GainFocus);
    frontLane_ = lane;
}

bool LiveUser::bringToFront(int windowId) {
    std::lock_guard lock(mutex_);
    if (abandoned_) return false;
    for (auto& [number, lane] : lanes_) {
        if (auto it = lane.waitingWindows.find(windowId); it != lane.waitingWindows.end()) {
            comeToFront(number, *it->second);
            return true;
        }
    }
    return false;
}

void LiveUser::answerWith(Answer answer) {
    {
        std::lock_guard lock(mutex_);
        if (Lane* lane = dialogLane()) lane->answer = std::move(answer);
    }
    changed_.notify_all();
}

void LiveUser::answer(int choice) { answerWith(choice); }

void LiveUser::answerFile(std::optional<std::string> fileName) { answerWith(std::move(fileName)); }

void LiveUser::answerDate(long date) { answerWith(date); }

std::vector<Notice> LiveUser::takeNotices() {
    std::lock_guard lock(mutex_);
    return std::exchange(notices_, {});
}

LiveUser::Lane& LiveUser::ownLane(std::unique_lock<std::mutex>&) {
    const std::thread::id self = std::this_thread::get_id();
    for (auto& [number, lane] : lanes_) {
        if (lane.owner == self) return lane;
    }
    Lane& lane = lanes_[++lastLane_];
    lane.number = lastLane_;
    lane.owner = self;
    frontLane_ = lane.number;  // a window opened on a new thread comes to the front
    return lane;
}

void LiveUser::publish(Lane& lane) {
    lane.publishedAt = krv::clock().milliseconds();
    lane.views.clear();
    for (Window* window : Desktop::current().windows()) lane.views.push_back({window->snapshot(), lane.number});
    ++generation_;
    changed_.notify_all();
}

void LiveUser::deliver(Lane& lane, int window, UserAction action) {
    // Typed text sent without a number is a field's contents typed before the box opened: it
    // waits for its window, as the field's own text.
    const bool typedBefore = action.kind == UserAction::Kind::Type && action.number == 0;
    lane.waitsWithoutTimer = false;  // until the thread has handled the input
    if (window == lane.topWindow || typedBefore) {
        lane.waitingWindows.at(window)->input(std::move(action));
        return;
    }
    UserAction refused;
    refused.kind = UserAction::Kind::Refused;
    refused.refusedKind = action.kind;
    refused.number = action.number;
    refused.held = std::move(action.held);
    lane.waitingWindows.at(lane.topWindow)->input(std::move(refused));
}

void LiveUser::deliverPending(Lane& lane) {
    for (Window* open : Desktop::current().windows()) lane.waitingWindows[open->id()] = open;
    lane.topWindow = Desktop::current().top() ? Desktop::current().top()->id() : 0;
    // Input for another thread's window waits for that thread; input for a window no thread
    // shows any more goes with it.
    auto shownElsewhere = [&](int id) {
        return std::any_of(lanes_.begin(), lanes_.end(), [&](const auto& entry) {
            const Lane& other = entry.second;
            return &other != &lane && std::any_of(other.views.begin(), other.views.end(),
                                                  [&](const ThreadWindowView& view) { return view.id == id; });
        });
    };
    std::deque<std::pair<int, UserAction>> kept;
    for (auto& [id, action] : pending_) {
        if (lane.waitingWindows.contains(id)) {
            deliver(lane, id, std::move(action));
        } else if (shownElsewhere(id)) {
            kept.emplace_back(id, std::move(action));
        }
    }
    pending_ = std::move(kept);
}

void LiveUser::abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    pending_.clear();
    UserAction wake;
    wake.kind = UserAction::Kind::Close;
    for (auto& [number, lane] : lanes_) {
        for (auto& [id, window] : lane.waitingWindows) window->input(wake);
    }
    changed_.notify_all();
}

void LiveUser::leave() {
    {
        std::unique_lock lock(mutex_);
        const std::thread::id self = std::this_thread::get_id();
        std::erase_if(lanes_, [&](const auto& entry) { return entry.second.owner == self; });
        ++generation_;
    }
    changed_.notify_all();
}

void LiveUser::pollInput(Window&) {
    std::unique_lock lock(mutex_);
    if (abandoned_) {
        lock.unlock();
        return leaveAbandoned();
    }
    Lane& lane = ownLane(lock);
    deliverPending(lane);
    lane.waitingWindows.clear();  // the thread does not wait: later input stays pending
    if (krv::clock().milliseconds() - lane.publishedAt >= publishEveryMs) publish(lane);
}

void LiveUser::awaitInput(Window& window) {
    if (whenWaiting) whenWaiting();
    std::uint64_t writesSeen = 0;
    {
        std::unique_lock lock(mutex_);
        if (abandoned_) {
            lock.unlock();
            return leaveAbandoned();
        }
        // Input that came while the thread was busy goes to its windows now.
        Lane& lane = ownLane(lock);
        deliverPending(lane);
        lane.waitsWithoutTimer = window.timerDue() < 0;
        publish(lane);
        writesSeen = lane.writesSeen;
    }
    const std::int64_t due = window.timerDue();
    const std::int64_t until = due >= 0 ? due : krv::clock().milliseconds() + longWaitMs;
    // The wait looks now and then whether the company's files were written meanwhile: the
    // window then hears of it, so that its lists show what another station wrote.
    while (!window.waitForInput(std::min(until, krv::clock().milliseconds() + writeCheckMs)) &&
           krv::clock().milliseconds() < until) {
        if (allTableWrites() == writesSeen) continue;
        writesSeen = allTableWrites();
        window.post(EventCode::DataChanged);
    }
    std::unique_lock lock(mutex_);
    Lane& lane = ownLane(lock);
    lane.waitingWindows.clear();
    lane.waitsWithoutTimer = false;
    lane.writesSeen = writesSeen;
    if (abandoned_) {
        lock.unlock();
        leaveAbandoned();
    }
}

LiveUser::Answer LiveUser::ask(DialogRequest request) {
    if (whenWaiting) whenWaiting();
    const bool asksFile = std::holds_alternative<FileRequest>(request);
    const bool asksDate = std::holds_alternative<CalendarRequest>(request);
    std::unique_lock lock(mutex_);
    Lane& lane = ownLane(lock);
    if (!abandoned_) {
        lane.dialog = std::move(request);
        lane.dialogOrder = ++lastDialog_;
        lane.answer.reset();
        publish(lane);
    }
    while (!lane.answer && !abandoned_)
        krv::clock().waitUntil(changed_, lock, krv::clock().milliseconds() + longWaitMs,
                               [&] { return lane.answer.has_value() || abandoned_; });
    lane.dialog.reset();
    if (abandoned_) {
        lane.answer.reset();
        lock.unlock();
        leaveAbandoned();
        // Closed without a choice, as the kind of dialog answers it.
        if (asksFile) return std::optional<std::string>();
        if (asksDate) return 0L;
        return 0;
    }
    Answer answer = std::move(*lane.answer);
    lane.answer.reset();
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
    // A closed window leaves the person's screen at once, not at the thread's next wait: the
    // thread may go on to wait elsewhere (a report's previewer) or work for a while first.
    if (notice.kind == NoticeKind::WindowClosed) publish(ownLane(lock));
}

}  // namespace krv::ui
