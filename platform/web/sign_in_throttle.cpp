/*
 * Keeps, per key name, a count of failures and of attempts in flight in one map behind a mutex.
 * begin refuses at once when any key is at its in-flight limit. Otherwise it raises the in-flight
 * count of every key and returns an Attempt that carries the key names and a delay taken from the
 * worst key. The Attempt's first verdict, or its destructor, calls finish once, which lowers
 * in-flight, updates failures and erases entries with nothing left. prune drops entries with
 * nothing in flight and no recent failure once the map grows past its threshold.
 */
#include "platform/web/sign_in_throttle.h"

#include <algorithm>
#include <utility>

#include "platform/runtime/core/clock.h"

namespace krv::web {

SignInThrottle::Attempt::Attempt(SignInThrottle* throttle, std::vector<std::string> keys, bool admitted,
                                 std::int64_t delayMs)
    : throttle_(throttle), keys_(std::move(keys)), admitted_(admitted), delayMs_(delayMs) {}

// The source's throttle is set to null, so only the new Attempt reports; the moved-from one's
// destructor then does nothing.
SignInThrottle::Attempt::Attempt(Attempt&& other) noexcept
    : throttle_(std::exchange(other.throttle_, nullptr)),
      keys_(std::move(other.keys_)),
      admitted_(other.admitted_),
      delayMs_(other.delayMs_) {}

// An attempt that ends without a verdict (the request failed on the way) counts as failed,
// so that breaking off cannot be used to guess for free.
SignInThrottle::Attempt::~Attempt() { failed(); }

void SignInThrottle::Attempt::failed() { finish(false); }

void SignInThrottle::Attempt::succeeded() { finish(true); }

void SignInThrottle::Attempt::refused() { finish(std::nullopt); }

// Clearing throttle_ makes every call after the first one do nothing, the destructor included. An
// Attempt refused at begin never raised any count, so it lowers none.
void SignInThrottle::Attempt::finish(std::optional<bool> success) {
    if (throttle_ && admitted_) throttle_->finish(keys_, success);
    throttle_ = nullptr;
}

// Doubles from firstDelayMs and stops at the cap: 1 failure gives 500, 3 give 2000, 6 give 16000,
// and 10 still give 16000 because the loop stops at the cap and the product never grows past it.
std::int64_t SignInThrottle::delayAfter(int failures) {
    if (failures <= 0) return 0;
    std::int64_t delay = firstDelayMs;
    for (int i = 1; i < failures && delay < longestDelayMs; ++i) delay *= 2;
    return std::min(delay, longestDelayMs);
}

SignInThrottle::Attempt SignInThrottle::begin(const std::vector<Key>& keys) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    std::int64_t delay = 0;
    for (const Key& key : keys) {
        auto it = counts_.find(key.name);
        if (it == counts_.end()) continue;
        // The refusal returns before any count is changed. A key not yet in the map has no
        // failures and nothing in flight, so it adds no delay; one with 1 failure and 1 in flight
        // gives delayAfter(2), which is 1000.
        if (it->second.inFlight >= key.mostInFlight) return Attempt(this, {}, false, 0);
        // Attempts still in flight count as failures until they are decided.
        delay = std::max(delay, delayAfter(it->second.failures + it->second.inFlight));
    }
    // Pruning runs before the counts are raised, and the delay has already been taken from the
    // counts as they were.
    if (counts_.size() > keysBeforePruning) prune();
    for (const Key& key : keys) {
        // operator[] creates a zeroed Count for a key seen for the first time.
        ++counts_[key.name].inFlight;
        names.push_back(key.name);
    }
    return Attempt(this, std::move(names), true, delay);
}

void SignInThrottle::finish(const std::vector<std::string>& keys, std::optional<bool> success) {
    std::lock_guard lock(mutex_);
    std::int64_t now = krv::clock().milliseconds();
    for (const std::string& key : keys) {
        auto it = counts_.find(key);
        if (it == counts_.end()) continue;
        Count& count = it->second;
        --count.inFlight;
        if (success && *success) {
            count.failures = 0;
        } else {
            // A failure adds one; a refusal raises 0 to 1 but leaves 3 at 3. Both record the time
            // that prune compares against.
            count.failures = success ? count.failures + 1 : std::max(count.failures, 1);
            count.lastFailureMs = now;
        }
        // An entry goes once it has no failures and nothing in flight; after a success with
        // another attempt still in flight, the entry stays.
        if (count.failures == 0 && count.inFlight == 0) counts_.erase(it);
    }
}

void SignInThrottle::prune() {
    std::int64_t now = krv::clock().milliseconds();
    std::erase_if(counts_, [now](const auto& entry) {
        // Only entries with nothing in flight are removed, so no admitted Attempt's keys disappear
        // before its finish.
        return entry.second.inFlight == 0 && now - entry.second.lastFailureMs > forgetAfterMs;
    });
}

std::size_t SignInThrottle::keysKept() const {
    std::lock_guard lock(mutex_);
    return counts_.size();
}

}  // namespace krv::web
