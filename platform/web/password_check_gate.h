#pragma once
// Checking a password costs a memory-hard hash (64 MiB for a tenth of a second), so the host
// checks only a few at a time: at most `atOnce` hashes run together and at most `waiting`
// more checks wait for their turn; a check beyond that is refused as busy at once, so a burst
// of sign-ins cannot take the host's memory. Thread-safe.
//
//   PasswordCheckGate gate(2, 8);
//   switch (gate.verify(user ? user->passwordHash : gate.dummyHash(), password)) { ... }
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

namespace krv::web {

class PasswordCheckGate {
public:
    enum class Verdict { Match, NoMatch, Busy };

    PasswordCheckGate(int atOnce, int waiting);

    Verdict verify(std::string_view hash, std::string_view password);
    // A hash of a random password that nobody knows: checked in place of an unknown user's,
    // so that an unknown user id costs what a known one costs.
    const std::string& dummyHash() const { return dummyHash_; }
    std::uint64_t hashesComputed() const;

private:
    const int atOnce_, waiting_;
    const std::string dummyHash_;
    mutable std::mutex mutex_;
    std::condition_variable turn_;
    int running_ = 0, queued_ = 0;
    std::uint64_t computed_ = 0;
};

}  // namespace krv::web
