#include "platform/runtime/core/input_wait.h"

#include <mutex>
#include <utility>

namespace krv {
namespace {

std::mutex hookMutex;
InputWaitHook currentHook;

}  // namespace

InputWaitHook setInputWaitHook(InputWaitHook hook) {
    std::lock_guard lock(hookMutex);
    return std::exchange(currentHook, std::move(hook));
}

void beforeInputWait() {
    InputWaitHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = currentHook;
    }
    if (hook) hook();
}

}  // namespace krv
