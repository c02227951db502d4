#include "platform/runtime/core/runtime_notice.h"

#include <iostream>
#include <mutex>
#include <utility>

namespace krv {
namespace {

std::mutex hookMutex;
RuntimeNoticeHook currentHook;

}  // namespace

RuntimeNoticeHook setRuntimeNoticeHook(RuntimeNoticeHook hook) {
    std::lock_guard lock(hookMutex);
    return std::exchange(currentHook, std::move(hook));
}

void tellRuntimeNotice(std::string_view text) {
    RuntimeNoticeHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = currentHook;
    }
    if (hook) {
        hook(text);
    } else {
        std::cerr << text << '\n';
    }
}

}  // namespace krv
