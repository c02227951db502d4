#pragma once
// One process-wide hook that any thread may replace or run: kept under a lock of its own,
// and copied out before it runs, so that a hook may replace itself.
//
//     ProcessHook<std::function<void()>> hook;
//     auto previous = hook.set([] { ... });
//     if (auto current = hook.get()) current();
#include <mutex>
#include <utility>

namespace krv {

template <class Hook>
class ProcessHook {
public:
    // Installs `hook` and returns the one it replaces.
    Hook set(Hook hook) {
        std::lock_guard lock(mutex_);
        return std::exchange(hook_, std::move(hook));
    }
    // A copy of the hook installed now.
    Hook get() const {
        std::lock_guard lock(mutex_);
        return hook_;
    }

private:
    mutable std::mutex mutex_;
    Hook hook_;
};

}  // namespace krv
