#include "platform/web/password_check_gate.h"

#include "platform/web/password_hash.h"

namespace krv::web {

PasswordCheckGate::PasswordCheckGate(int atOnce, int waiting)
    : atOnce_(atOnce), waiting_(waiting), dummyHash_(hashPassword(randomToken())) {}

PasswordCheckGate::Verdict PasswordCheckGate::verify(std::string_view hash, std::string_view password, Lane lane) {
    {
        std::unique_lock lock(mutex_);
        int& queued = queued_[static_cast<int>(lane)];
        auto myTurn = [&] {
            return running_ < atOnce_ && (lane == Lane::Clean || queued_[static_cast<int>(Lane::Clean)] == 0);
        };
        if (!myTurn()) {
            if (queued >= waiting_) return Verdict::Busy;
            ++queued;
            turn_.wait(lock, myTurn);
            --queued;
        }
        ++running_;
    }
    bool match = verifyPassword(hash, password);
    {
        std::lock_guard lock(mutex_);
        --running_;
        ++computed_;
    }
    turn_.notify_all();  // a clean check waiting goes before the suspect ones
    return match ? Verdict::Match : Verdict::NoMatch;
}

std::uint64_t PasswordCheckGate::hashesComputed() const {
    std::lock_guard lock(mutex_);
    return computed_;
}

}  // namespace krv::web
