#include "platform/runtime/core/halt.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace krv {

namespace {

std::mutex hookMutex;
HaltHook currentHook;

[[noreturn]] void endProcess(int code, std::string_view message) {
    if (!message.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    std::exit(code);
}

}  // namespace

HaltHook setHaltHook(HaltHook hook) {
    std::lock_guard lock(hookMutex);
    return std::exchange(currentHook, std::move(hook));
}

void halt(int code, std::string_view message) {
    HaltHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = currentHook;
    }
    if (hook) hook(code, message);
    endProcess(code, message);
}

void throwHalt(int code, std::string_view message) { throw HaltException(code, message); }

}  // namespace krv
