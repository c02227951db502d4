/*
 * Hands each notice to the installed process-wide hook, or writes it with a newline to standard
 * error when none is set.
 */
#include "platform/runtime/core/runtime_notice.h"

#include <iostream>
#include <utility>

#include "platform/runtime/core/process_hook.h"

namespace krv {
namespace {

ProcessHook<RuntimeNoticeHook> noticeHook;

}  // namespace

RuntimeNoticeHook setRuntimeNoticeHook(RuntimeNoticeHook hook) { return noticeHook.set(std::move(hook)); }

void tellRuntimeNotice(std::string_view text) {
    // An empty hook tests false, which sends the text to standard error.
    if (const RuntimeNoticeHook hook = noticeHook.get()) {
        hook(text);
    } else {
        std::cerr << text << '\n';
    }
}

}  // namespace krv
