#pragma once
// The one clock of the process. Today, now, the millisecond counter and every timed wait
// read it, so tests can swap in a FakeClock whose time moves only when told.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace krv {

class Clock {
public:
    virtual ~Clock() = default;

    virtual long today() = 0;                  // DATE day count
    virtual long now() = 0;                    // TIME of day: hundredths since midnight plus one
    virtual std::int64_t milliseconds() = 0;   // monotonic counter, never goes back
    virtual void sleepFor(std::int64_t ms) = 0;
    // True for a clock whose time moves only when told to (tests): timers keep their
    // intervals there, because nothing else would make time pass between ticks.
    virtual bool simulated() { return false; }

    // Waits on `cv` (whose mutex `lock` holds) until `ready` returns true or the counter
    // reaches `deadlineMs`; returns what `ready` returned last.
    virtual bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock,
                           std::int64_t deadlineMs, const std::function<bool()>& ready) = 0;
    bool waitFor(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::int64_t ms,
                 const std::function<bool()>& ready) {
        return waitUntil(cv, lock, milliseconds() + ms, ready);
    }
};

// The clock in use: the system's local time unless a test set another.
Clock& clock();
// Makes `replacement` the clock of the process; nullptr goes back to the system clock.
// The caller keeps `replacement` alive while it is set.
void setClock(Clock* replacement);

// A clock for tests: starts at the given date and time and moves only through advance(),
// setDate(), setTime() and sleeps (which pass instantly in virtual time).
class FakeClock : public Clock {
public:
    explicit FakeClock(long date = 82531 /* 14 December 2026 */, long time = 3240001 /* 9:00 */);

    long today() override;
    long now() override;
    std::int64_t milliseconds() override;
    void sleepFor(std::int64_t ms) override;
    bool simulated() override { return true; }
    bool waitUntil(std::condition_variable& cv, std::unique_lock<std::mutex>& lock, std::int64_t deadlineMs,
                   const std::function<bool()>& ready) override;

    void advance(std::int64_t ms);  // moves the date, the time and the counter together
    void setDate(long date);        // the counter does not move
    void setTime(long time);

private:
    std::mutex mutex_;
    std::int64_t wallMs_;      // milliseconds since the start of day 0
    std::int64_t counterMs_ = 0;
    std::vector<std::condition_variable*> waiters_;  // woken whenever the time moves
};

// Sets a clock for the life of a scope and puts the previous one back after it.
class ScopedClock {
public:
    explicit ScopedClock(Clock& replacement);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

private:
    Clock* previous_;
};

}  // namespace krv
