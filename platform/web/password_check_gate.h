#pragma once
// Checking a password costs a memory-hard hash (64 MiB for a tenth of a second), so the host
// checks only a few at a time: at most `atOnce` hashes run together and at most `waiting`
// more checks wait for their turn; a check beyond that is refused as busy at once, so a burst
// of sign-ins cannot take the host's memory.
//
// A check is clean when nothing slowed its sign-in down (no failure and nothing in flight
// from its address or of its user there), suspect otherwise. A clean check waits ahead of
// every suspect one; of one standing, the check of a user with no other check waiting goes
// ahead of those of users with several. When the queue is full a check takes the place of
// the last one waiting behind it, which is refused as busy: guessers, whose failures make
// them suspect, never keep a user signing in from elsewhere out of the queue, and guesses
// aimed at one user from a fresh address each never keep another user out.
//
// Each hash holds its memory from the host's budget while it runs; a check that cannot get
// it, from the budget or from the system, is unavailable: nothing is known of its password,
// and the sign-in is to be tried again, never taken for a wrong guess. Thread-safe.
//
//   PasswordCheckGate gate(2, 8, budget);
//   switch (gate.verify(user ? user->passwordHash : gate.dummyHash(), password, standing, "ADM@DEMO")) { ... }
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/web/memory_budget.h"

namespace krv::web {

class PasswordCheckGate {
public:
    enum class Verdict { Match, NoMatch, Busy, Unavailable };
    enum class Standing { Clean, Suspect };

    PasswordCheckGate(int atOnce, int waiting, MemoryBudget& memory);
    // What one hash holds of the budget (libsodium's interactive limit, which the stored
    // hashes use).
    static constexpr std::size_t hashBytes = std::size_t{64} << 20;

    // `account`: the user the sign-in is for (its id and company).
    Verdict verify(std::string_view hash, std::string_view password, Standing standing, std::string_view account);
    // A hash of a random password that nobody knows: checked in place of an unknown user's,
    // so that an unknown user id costs what a known one costs.
    const std::string& dummyHash() const { return dummyHash_; }
    std::uint64_t hashesComputed() const;  // that ran to their end
    std::size_t checksWaiting() const;

private:
    struct Waiter {
        std::string_view account;
        int rank = 0;  // the queue's order: clean and first of its user 0, clean 1, suspect 2 and 3
        bool pushedOut = false;
    };
    // Waits for a place to hash; false when the check is refused or pushed out of the queue.
    bool takeTurn(Standing standing, std::string_view account);
    bool makeRoomFor(int rank);

    const int atOnce_;
    MemoryBudget& memory_;
    const std::size_t waiting_;
    const std::string dummyHash_;
    mutable std::mutex mutex_;
    std::condition_variable turn_;
    int running_ = 0;
    std::list<Waiter*> queue_;  // by rank, each rank in order of arrival
    std::uint64_t computed_ = 0;
};

}  // namespace krv::web
