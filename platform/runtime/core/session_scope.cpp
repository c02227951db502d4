/*
 * Gives each thread the scope bound to it, else the process's own, and records which scope it
 * handed out.
 */
#include "platform/runtime/core/session_scope.h"

#include <stdexcept>

namespace krv {

namespace {

SessionScope& processScope() {
    static SessionScope scope;
    return scope;
}

thread_local SessionScope* boundScope = nullptr;
thread_local SessionScope* usedScope = nullptr;   // the scope this thread has handed out

}  // namespace

SessionScope& sessionScope() {
    SessionScope& scope = boundScope ? *boundScope : processScope();
    // This is recorded even for the process's scope, so a later binding to any other scope throws,
    // while rebinding the same one does not.
    usedScope = &scope;
    return scope;
}

void bindSessionScope(SessionScope& scope) {
    if (usedScope && usedScope != &scope)
        throw std::logic_error("a thread that used one session's globals is bound to another session");
    boundScope = &scope;
}

}  // namespace krv
