#pragma once
// Failed sign-ins are slowed down: each failure for the same user id and company (or the
// same address) doubles the wait before the next attempt is even checked, up to a limit.
// A success clears the count. Thread-safe.
#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace krv::web {

class SignInThrottle {
public:
    // Milliseconds an attempt under `key` must wait before it is checked.
    std::int64_t delayFor(const std::string& key) const;
    void failed(const std::string& key);
    void succeeded(const std::string& key);

    static constexpr std::int64_t firstDelayMs = 500;
    static constexpr std::int64_t longestDelayMs = 16000;

private:
    mutable std::mutex mutex_;
    std::map<std::string, int> failures_;
};

}  // namespace krv::web
