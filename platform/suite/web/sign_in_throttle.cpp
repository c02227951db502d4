/*
 * Keeps a failure count per key under one mutex. delayFor turns the count into a wait, failed adds
 * one to it, and succeeded removes the key.
 */
#include "platform/suite/web/sign_in_throttle.h"

#include <algorithm>

namespace krv::web {

std::int64_t SignInThrottle::delayFor(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = failures_.find(key);
    if (it == failures_.end()) return 0;
    std::int64_t delay = firstDelayMs;
    // The wait doubles with each failure after the first: 1 failure gives 500 ms, 2 give 1000 ms,
    // 3 give 2000 ms, and 6 or more give 16000 ms. The loop stops at the cap, so a large count
    // neither loops long nor overflows.
    for (int i = 1; i < it->second && delay < longestDelayMs; ++i) delay *= 2;
    return std::min(delay, longestDelayMs);
}

void SignInThrottle::failed(const std::string& key) {
    std::lock_guard lock(mutex_);
    ++failures_[key];
}

void SignInThrottle::succeeded(const std::string& key) {
    std::lock_guard lock(mutex_);
    failures_.erase(key);
}

}  // namespace krv::web
