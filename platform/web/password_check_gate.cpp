#include "platform/web/password_check_gate.h"

#include <algorithm>

#include "platform/web/password_hash.h"

namespace krv::web {

PasswordCheckGate::PasswordCheckGate(int atOnce, int waiting)
    : atOnce_(atOnce), waiting_(static_cast<std::size_t>(waiting)), dummyHash_(hashPassword(randomToken())) {}

PasswordCheckGate::Verdict PasswordCheckGate::verify(std::string_view hash, std::string_view password,
                                                     Standing standing) {
    if (!takeTurn(standing)) return Verdict::Busy;
    bool match = verifyPassword(hash, password);
    {
        std::lock_guard lock(mutex_);
        --running_;
        ++computed_;
    }
    turn_.notify_all();
    return match ? Verdict::Match : Verdict::NoMatch;
}

bool PasswordCheckGate::takeTurn(Standing standing) {
    std::unique_lock lock(mutex_);
    if (running_ < atOnce_ && queue_.empty()) {
        ++running_;
        return true;
    }
    if (!makeRoomFor(standing)) return false;
    Waiter me{standing};
    auto firstSuspect =
        std::find_if(queue_.begin(), queue_.end(), [](const Waiter* w) { return w->standing == Standing::Suspect; });
    queue_.insert(standing == Standing::Clean ? firstSuspect : queue_.end(), &me);
    turn_.wait(lock, [&] { return me.pushedOut || (running_ < atOnce_ && queue_.front() == &me); });
    if (me.pushedOut) return false;
    queue_.pop_front();
    ++running_;
    lock.unlock();
    turn_.notify_all();  // the next in the queue may have a place too
    return true;
}

// A full queue takes a clean check in place of its last suspect one.
bool PasswordCheckGate::makeRoomFor(Standing standing) {
    if (queue_.size() < waiting_) return true;
    if (standing == Standing::Suspect || queue_.back()->standing == Standing::Clean) return false;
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
