/*
 * Gives the runtime one process-wide clock: the system clock unless a replacement is installed
 * through setClock or a ScopedClock. FakeClock keeps a wall time and a separate counter in
 * milliseconds that move only when told, waking its waiters each time.
 */
#include "platform/runtime/core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/runtime/core/date_time.h"

namespace krv {

namespace {

constexpr std::int64_t msPerDay = 24LL * 60 * 60 * 1000;

class SystemClock : public Clock {
public:
    long today() override {
        std::tm t = local();
        return dateFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }

    long now() override {
        auto since = std::chrono::system_clock::now().time_since_epoch();
        // Hundredths come from the system time's milliseconds: 12345678 ms since the epoch gives
        // 678 ms and 67 hundredths; the other fields come from local time.
        auto hundredths = std::chrono::duration_cast<std::chrono::milliseconds>(since).count() % 1000 / 10;
        std::tm t = local();
        // tm_sec can be 60 on a leap second, which is capped to 59.
        return timeFromClock(t.tm_hour, t.tm_min, std::min(t.tm_sec, 59), static_cast<int>(hundredths));
    }

    std::int64_t milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    void sleepFor(std::int64_t ms) override {
        if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    }

    bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::int64_t deadlineMs,
                   const std::function<bool()>& ready) override {
        // deadlineMs is in the units milliseconds() returns, so it becomes a steady_clock time
        // point directly.
        std::chrono::steady_clock::time_point deadline{std::chrono::milliseconds(deadlineMs)};
        return cv.wait_until(lock, deadline, ready);
    }

private:
    static std::tm local() {
        std::time_t seconds = std::time(nullptr);
        std::tm t{};
        localtime_r(&seconds, &t);
        return t;
    }
};

SystemClock& systemClock() {
    static SystemClock* instance = new SystemClock;  // lives as long as any thread may read it
    return *instance;
}

std::atomic<Clock*> current{nullptr};

}  // namespace

Clock& clock() {
    Clock* c = current.load(std::memory_order_acquire);
    return c ? *c : systemClock();
}

void setClock(Clock* replacement) { current.store(replacement, std::memory_order_release); }

// The previous clock is read in the same atomic step that installs the new one and restored on
// destruction, so scoped clocks must end in reverse order of creation.
ScopedClock::ScopedClock(Clock& replacement) : previous_(current.exchange(&replacement)) {}

ScopedClock::~ScopedClock() { setClock(previous_); }

// Times are 1-based hundredths: time 1 is midnight and time 101 is one second later, so time t
// adds (t - 1) * 10 ms; time 0 or less means midnight.
FakeClock::FakeClock(long date, long time)
    : wallMs_(date * msPerDay + (time > 0 ? (time - 1) * 10 : 0)) {}

long FakeClock::today() {
    std::lock_guard guard(mutex_);
    return static_cast<long>(wallMs_ / msPerDay);
}

long FakeClock::now() {
    std::lock_guard guard(mutex_);
    return static_cast<long>(wallMs_ % msPerDay / 10 + 1);
}

std::int64_t FakeClock::milliseconds() {
    std::lock_guard guard(mutex_);
    return counterMs_;
}

void FakeClock::sleepFor(std::int64_t ms) { advance(ms); }

void FakeClock::advance(std::int64_t ms) {
    std::lock_guard guard(mutex_);
    if (ms <= 0) return;
    wallMs_ += ms;
    counterMs_ += ms;
    for (std::condition_variable* cv : waiters_) cv->notify_all();
}

void FakeClock::setDate(long date) {
    std::lock_guard guard(mutex_);
    wallMs_ = date * msPerDay + wallMs_ % msPerDay;
    for (std::condition_variable* cv : waiters_) cv->notify_all();
}

void FakeClock::setTime(long time) {
    std::lock_guard guard(mutex_);
    // The time is wrapped into one day, and the counter that milliseconds() returns is left alone.
    wallMs_ = wallMs_ / msPerDay * msPerDay + (time > 0 ? (time - 1) * 10 % msPerDay : 0);
    for (std::condition_variable* cv : waiters_) cv->notify_all();
}

bool FakeClock::waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::int64_t deadlineMs,
                          const std::function<bool()>& ready) {
    // Registers cv for the wait so that advance and the setters can wake it, and unregisters it
    // however the wait ends.
    struct Registration {
        FakeClock& clock;
        std::condition_variable* cv;
        Registration(FakeClock& c, std::condition_variable* v) : clock(c), cv(v) {
            std::lock_guard guard(clock.mutex_);
            clock.waiters_.push_back(cv);
        }
        ~Registration() {
            std::lock_guard guard(clock.mutex_);
            clock.waiters_.erase(std::find(clock.waiters_.begin(), clock.waiters_.end(), cv));
        }
    } registration(*this, &cv);
    bool result;
    // The deadline is checked against the fake counter, so the wait ends only after enough fake
    // time has been advanced, however long that takes in real time.
    while (!(result = ready()) && milliseconds() < deadlineMs) {
        // A notification from advance() can slip in between the check and the wait, since
        // advance() does not hold the waiter's mutex; the short real poll covers that.
        cv.wait_for(lock, std::chrono::milliseconds(5));
    }
    return result;
}

}  // namespace krv
