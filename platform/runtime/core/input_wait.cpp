/*
 * Holds the one process-wide input-wait hook; beforeInputWait runs it only when one is installed.
 */
#include "platform/runtime/core/input_wait.h"

#include <utility>

#include "platform/runtime/core/process_hook.h"

namespace krv {
namespace {

ProcessHook<InputWaitHook> waitHook;

}  // namespace

InputWaitHook setInputWaitHook(InputWaitHook hook) { return waitHook.set(std::move(hook)); }

void beforeInputWait() {
    if (const InputWaitHook hook = waitHook.get()) hook();
}

}  // namespace krv
