#pragma once
// What a session's threads take of the host's memory. Every allocation made through operator
// new (and SQLite's, once countSqliteAllocations has run) on a thread charged to an account
// is counted there, at what it takes of the process's memory (headers and all), and in the
// account's parent, until it is freed, on whatever thread that happens. An account may have a
// ceiling: an allocation that would take it or its parent past its ceiling fails with
// std::bad_alloc on the thread that asks, so that the window growing past its session's share
// is the one stopped, never another user's. A stopped account fails every allocation charged
// to it, so that work which waits for nobody (a window still loading) ends at its next
// allocation. Allocations while an exception unwinds, and on a thread charged without
// enforcing, never fail.
//
//   auto session = MemoryAccount::open();
//   session->setCeiling(256ll << 20);
//   auto window = MemoryAccount::open(session);
//   { ChargedTo charge(*window); runProcedure(); }   // std::bad_alloc past 256 MB for the session
//   if (window->refused()) tell("it needed more than its session's share");
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace krv::web {

class MemoryAccount {
public:
    // A new account within `parent` (none when null), freed once both the result and every
    // allocation counted on it are gone.
    static std::shared_ptr<MemoryAccount> open(const std::shared_ptr<MemoryAccount>& parent = nullptr);

    std::int64_t bytes() const { return bytes_.load(std::memory_order_relaxed); }
    // The most the account may hold; 0: no ceiling.
    void setCeiling(std::int64_t bytes) { ceiling_.store(bytes, std::memory_order_relaxed); }
    std::int64_t ceiling() const { return ceiling_.load(std::memory_order_relaxed); }
    // From now on every enforced allocation charged to it fails.
    void stop() { stopped_.store(true); }
    bool stopped() const { return stopped_.load(); }
    // An allocation failed because it would have passed the ceiling (not because of stop()).
    bool refused() const { return refused_.load(); }
    void forgetRefusal() { refused_.store(false); }

    // Counts `bytes` the account takes beside its allocations (a thread's stack, a map of a
    // file), and in its parent, until the result goes; never refused.
    [[nodiscard]] std::shared_ptr<void> take(std::size_t bytes);

    // For the allocator: whether `size` more bytes may be charged; counts them when so.
    bool charge(std::size_t size, bool enforced);
    void credit(std::size_t size);  // `size` bytes charged before were freed
    void hold() { holds_.fetch_add(1, std::memory_order_relaxed); }
    void release();  // frees the account with its last hold

    // The calling thread's account and whether its allocations may fail (see ChargedTo).
    static MemoryAccount* ofThread();
    static bool enforcedOnThread();

private:
    MemoryAccount() = default;
    bool fits(std::int64_t now) const;

    std::atomic<std::int64_t> bytes_{0};
    std::atomic<std::int64_t> ceiling_{0};
    std::atomic<std::int64_t> holds_{1};
    MemoryAccount* parent_ = nullptr;  // held until this account goes
    std::atomic<bool> stopped_{false};
    std::atomic<bool> refused_{false};
};

// Charges the calling thread's allocations to `account` while it lives (the thread's earlier
// account comes back after it); `enforced`: whether they may fail past the ceiling or once the
// account is stopped.
class ChargedTo {
public:
    explicit ChargedTo(MemoryAccount& account, bool enforced = true);
    ~ChargedTo();
    ChargedTo(const ChargedTo&) = delete;
    ChargedTo& operator=(const ChargedTo&) = delete;

private:
    MemoryAccount* previous_;
    bool previousEnforced_;
};

// From now on a thread that a charged thread starts for a part of its own work (a data thread,
// a report's drawing threads: thread_handover.h) is charged to the same account as that one
// is, with its stack (`stackBytes`) taken beside while it works. Once per process.
void chargeHelperThreadsToTheirStarters(std::size_t stackBytes);

// Counts what SQLite allocates the way operator new is counted. Only before SQLite has been
// used in the process; false when that is too late.
bool countSqliteAllocations();

}  // namespace krv::web
