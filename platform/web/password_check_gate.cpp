#include "platform/web/password_check_gate.h"

#include "platform/web/password_hash.h"

namespace krv::web {

PasswordCheckGate::PasswordCheckGate(int atOnce, int waiting)
    : atOnce_(atOnce), waiting_(waiting), dummyHash_(hashPassword(randomToken())) {}

PasswordCheckGate::Verdict PasswordCheckGate::verify(std::string_view hash, std::string_view password) {
    {
        std::unique_lock lock(mutex_);
        if (running_ >= atOnce_) {
            if (queued_ >= waiting_) return Verdict::Busy;
            ++queued_;
            turn_.wait(lock, [&] { return running_ < atOnce_; });
            --queued_;
        }
        ++running_;
    }
    bool match = verifyPassword(hash, password);
    {
        std::lock_guard lock(mutex_);
        --running_;
        ++computed_;
    }
    turn_.notify_one();
    return match ? Verdict::Match : Verdict::NoMatch;
}

std::uint64_t PasswordCheckGate::hashesComputed() const {
    std::lock_guard lock(mutex_);
    return computed_;
}

}  // namespace krv::web
