/*
 * Admits password checks through one mutex-guarded count of running hashes and a rank-ordered
 * queue of waiters that live on their own threads' stacks; verify takes a turn, holds hashBytes of
 * the budget, hashes, then frees its place and wakes the waiters.
 */
#include "platform/web/password_check_gate.h"

#include <algorithm>

#include "platform/web/password_hash.h"

namespace krv::web {

// Construction runs one full hash to make the dummy hash.
PasswordCheckGate::PasswordCheckGate(int atOnce, int waiting, MemoryBudget& memory)
    : atOnce_(atOnce),
      memory_(memory),
      waiting_(static_cast<std::size_t>(waiting)),
      dummyHash_(hashPassword(randomToken())) {}

PasswordCheckGate::Verdict PasswordCheckGate::verify(std::string_view hash, std::string_view password,
                                                     Standing standing, std::string_view account) {
    if (!takeTurn(standing, account)) return Verdict::Busy;
    // Without memory from the budget the hash never runs, so the verdict is Unavailable, not
    // NoMatch.
    const std::shared_ptr<void> memory = memory_.hold(hashBytes);
    const PasswordCheck check = memory ? verifyPassword(hash, password) : PasswordCheck::CouldNotRun;
    {
        std::lock_guard lock(mutex_);
        --running_;
        if (check != PasswordCheck::CouldNotRun) ++computed_;
    }
    turn_.notify_all();
    switch (check) {
    case PasswordCheck::Match: return Verdict::Match;
    case PasswordCheck::NoMatch: return Verdict::NoMatch;
    case PasswordCheck::CouldNotRun: break;
    }
    return Verdict::Unavailable;
}

bool PasswordCheckGate::takeTurn(Standing standing, std::string_view account) {
    std::unique_lock lock(mutex_);
    // The fast path is taken only with an empty queue, so a new check never overtakes one already
    // waiting.
    if (running_ < atOnce_ && queue_.empty()) {
        ++running_;
        return true;
    }
    const bool firstOfItsUser =
        std::none_of(queue_.begin(), queue_.end(), [&](const Waiter* w) { return w->account == account; });
    // E.g. a suspect check of a user who already has a check waiting gets rank 2 + 1 = 3.
    Waiter me{account, (standing == Standing::Suspect ? 2 : 0) + (firstOfItsUser ? 0 : 1)};
    if (!makeRoomFor(me.rank)) return false;
    // Inserted before the first waiter of a greater rank, so checks of equal rank keep their order
    // of arrival.
    queue_.insert(std::find_if(queue_.begin(), queue_.end(), [&](const Waiter* w) { return w->rank > me.rank; }), &me);
    turn_.wait(lock, [&] { return me.pushedOut || (running_ < atOnce_ && queue_.front() == &me); });
    if (me.pushedOut) return false;
    queue_.pop_front();
    ++running_;
    lock.unlock();
    turn_.notify_all();  // the next in the queue may have a place too
    return true;
}

// A full queue takes a check in place of the last one waiting behind it.
bool PasswordCheckGate::makeRoomFor(int rank) {
    if (queue_.size() < waiting_) return true;
    // A newcomer pushes out only a strictly worse rank; the pushed-out thread wakes on the notify
    // and returns false from takeTurn.
    if (queue_.back()->rank <= rank) return false;
    queue_.back()->pushedOut = true;
    queue_.pop_back();
    turn_.notify_all();
    return true;
}

std::uint64_t PasswordCheckGate::hashesComputed() const {
    std::lock_guard lock(mutex_);
    return computed_;
}

std::size_t PasswordCheckGate::checksWaiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

}  // namespace krv::web
