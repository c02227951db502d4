#pragma once
// What one user's session keeps once and shares between its threads: the tag queues, the
// export rows, the bundle queues and the like. A desktop program is one user's process, so
// every thread that binds no scope shares the process's own. A host that runs several
// signed-in users in one process gives each of them a scope and binds it on each of the
// session's threads before the session's globals are first used there; one user's tags then
// never reach another's.
//
//     SessionScope scope;                        // lives as long as the session
//     bindSessionScope(scope);                   // first thing on the session's thread
//     auto& tags = sessionScope().get<TagQueues>();   // made on first use, one per scope
//
// The objects are made on first use and go with their scope. Binding a thread that has used
// another scope already is a programming error (std::logic_error): globals bound before
// would still point into the other scope.
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace krv {

class SessionScope {
public:
    SessionScope() = default;
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

    // The scope's object of type T, default-made on first use; the same object every call.
    template <class T>
    T& get() {
        std::lock_guard lock(mutex_);
        std::shared_ptr<void>& object = objects_[std::type_index(typeid(T))];
        if (!object) object = std::make_shared<T>();
        return *static_cast<T*>(object.get());
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> objects_;
};

// The scope the calling thread is bound to; the process's own when it bound none.
SessionScope& sessionScope();

// Binds the calling thread to `scope` for the rest of its life.
void bindSessionScope(SessionScope& scope);

}  // namespace krv
