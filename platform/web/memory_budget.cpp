#include "platform/web/memory_budget.h"

#include <unistd.h>

#include <fstream>

namespace krv::web {

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

MemoryBudget::MemoryBudget(std::size_t bytes, Measure inUse) : bytes_(bytes), state_(std::make_shared<State>()) {
    state_->inUse = std::move(inUse);
}

void MemoryBudget::measureWith(Measure inUse) {
    std::lock_guard lock(state_->mutex);
    state_->inUse = std::move(inUse);
}

std::shared_ptr<void> MemoryBudget::hold(std::size_t bytes) {
    std::lock_guard lock(state_->mutex);
    if (state_->inUse() + state_->held + bytes > bytes_) return {};
    state_->held += bytes;
    return {state_.get(), [state = state_, bytes](void*) {
                std::lock_guard giveBack(state->mutex);
                state->held -= bytes;
            }};
}

}  // namespace krv::web
