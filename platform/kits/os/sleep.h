#pragma once
// SleepEx on the process's clock, so that waits pass instantly under a test clock. No
// callbacks are ever queued to a thread here, so the wait always runs its full length.
#include <cstdint>

namespace krv {

std::uint32_t SleepEx(std::uint32_t milliseconds, bool alertable);  // always 0

}  // namespace krv
