#pragma once
// What a thread does each time it is about to wait for a person's input. The data runtime
// ends the thread's read bursts here, so that nothing read before the wait is taken for
// current after it. One process-wide hook, run on the waiting thread.
#include <functional>

namespace krv {

using InputWaitHook = std::function<void()>;

// Installs `hook` (an empty one removes it) and returns the one it replaces.
InputWaitHook setInputWaitHook(InputWaitHook hook);

// Runs the hook, if one is installed; the window loop calls it before it waits.
void beforeInputWait();

}  // namespace krv
