/*
 * Forwards SleepEx to the process clock's sleepFor; alertable is never read.
 */
#include "platform/kits/os/sleep.h"

#include "platform/runtime/core/clock.h"

namespace krv {

std::uint32_t SleepEx(std::uint32_t milliseconds, bool /*alertable*/) {
    clock().sleepFor(milliseconds);
    return 0;
}

}  // namespace krv
