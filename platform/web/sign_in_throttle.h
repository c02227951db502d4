#pragma once
// Failed sign-ins are slowed down before any password is checked. Each attempt is counted
// under several keys (the host's: the client's address, and the user id and company from
// that address): every failure under a key doubles the wait before the next attempt under it
// is checked, up to a limit, and a success clears the key's count. An attempt is counted
// from its start, so attempts sent at once see each other: past a key's limit of attempts in
// flight, a new one is refused at once instead of waiting. An attempt refused undecided (the
// host too busy or too short of memory to check it) counts under its keys as one failure at
// most: the next attempt under them waits as after a failure, so that refusals sent without
// pause are slowed down too, but refusals alone never lengthen the wait beyond its first
// step. Every key holds the client's address, so nothing slows down attempts from elsewhere.
// Thread-safe.
//
//   auto attempt = throttle.begin({{account, 1}, {address, 4}});
//   if (!attempt) return refuse(429);
//   sleep(attempt.delayMs());
//   ok ? attempt.succeeded() : attempt.failed();
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace krv::web {

class SignInThrottle {
public:
    struct Key {
        std::string name;
        int mostInFlight = 1;   // attempts under this key being checked at one time
    };

    // One attempt under its keys; releases its place when destroyed.
    class Attempt {
    public:
        Attempt(Attempt&& other) noexcept;
        Attempt& operator=(Attempt&&) = delete;
        ~Attempt();
        explicit operator bool() const { return admitted_; }
        std::int64_t delayMs() const { return delayMs_; }   // wait before the password is checked
        // Slowed down: under one of its keys an attempt failed, was refused or is still in flight.
        bool slowed() const { return delayMs_ > 0; }
        void failed();
        void succeeded();
        void refused();  // not decided (the host was too busy or too short of memory to check it)

    private:
        friend class SignInThrottle;
        Attempt(SignInThrottle* throttle, std::vector<std::string> keys, bool admitted, std::int64_t delayMs);
        void finish(std::optional<bool> success);
        SignInThrottle* throttle_;
        std::vector<std::string> keys_;
        bool admitted_;
        std::int64_t delayMs_;
    };

    Attempt begin(const std::vector<Key>& keys);
    std::size_t keysKept() const;

    static constexpr std::int64_t firstDelayMs = 500;
    static constexpr std::int64_t longestDelayMs = 16000;
    // Past this many keys, those with no attempt in flight and no failure in the last
    // `forgetAfterMs` are forgotten, so that guessed ids cannot grow the table without end.
    static constexpr std::size_t keysBeforePruning = 4096;
    static constexpr std::int64_t forgetAfterMs = std::int64_t{15} * 60 * 1000;

private:
    struct Count {
        int failures = 0;
        int inFlight = 0;
        std::int64_t lastFailureMs = 0;  // or refusal
    };
    static std::int64_t delayAfter(int failures);
    // `success` nothing: refused.
    void finish(const std::vector<std::string>& keys, std::optional<bool> success);
    void prune();

    mutable std::mutex mutex_;
    std::map<std::string, Count> counts_;
};

}  // namespace krv::web
