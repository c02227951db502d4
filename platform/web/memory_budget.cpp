#include "platform/web/memory_budget.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace krv::web {

namespace {

// Room under a limit of the address space for what the budget does not admit.
constexpr std::size_t addressSpaceHeadroom = std::size_t{192} << 20;

std::size_t pageBytes() { return static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)); }

// The limit of the process's address space; 0 when there is none.
std::size_t addressSpaceLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return static_cast<std::size_t>(limit.rlim_cur);
}

// The machine's memory, or what the process's control group may take when that is less; 0
// when neither can be read.
std::size_t machineBytes() {
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    std::size_t bytes = pages > 0 ? static_cast<std::size_t>(pages) * pageBytes() : 0;
    std::ifstream cgroup("/sys/fs/cgroup/memory.max");
    std::size_t groupBytes = 0;
    if (cgroup >> groupBytes && groupBytes > 0) bytes = bytes ? std::min(bytes, groupBytes) : groupBytes;
    return bytes;
}

// The process's pages as /proc/self/statm gives them: its address space, those resident, and
// of these the ones a file (or shared memory) backs.
struct Pages {
    std::size_t size = 0, resident = 0, fileBacked = 0;
};

Pages pagesOfProcess() {
    std::ifstream statm("/proc/self/statm");
    Pages pages;
    if (!(statm >> pages.size >> pages.resident >> pages.fileBacked)) return {};
    return pages;
}

}  // namespace

std::size_t residentBytes() { return pagesOfProcess().resident * pageBytes(); }

std::size_t hostMemoryInUse() {
    const Pages pages = pagesOfProcess();
    if (addressSpaceLimit()) return std::max(pages.size, pages.resident) * pageBytes();
    return (pages.resident - std::min(pages.fileBacked, pages.resident)) * pageBytes();
}

std::size_t threadBytes() { return threadStackBytes() + (std::size_t{8} << 20); }

std::size_t threadStackBytes() {
    pthread_attr_t attributes;
    std::size_t stackBytes = 0;
    if (::pthread_getattr_default_np(&attributes) == 0) {
        if (::pthread_attr_getstacksize(&attributes, &stackBytes) != 0) stackBytes = 0;
        ::pthread_attr_destroy(&attributes);
    }
    rlimit stack{};
    if (stackBytes == 0)
        stackBytes = ::getrlimit(RLIMIT_STACK, &stack) == 0 && stack.rlim_cur != RLIM_INFINITY
                         ? static_cast<std::size_t>(stack.rlim_cur)
                         : std::size_t{8} << 20;
    return stackBytes;
}

bool addressSpaceLimited() { return addressSpaceLimit() != 0; }

MemoryBudget hostMemoryBudget(std::size_t configured) {
    std::size_t bytes = configured;
    if (const std::size_t machine = machineBytes()) bytes = std::min(bytes, machine / 4 * 3);
    if (const std::size_t limit = addressSpaceLimit())
        bytes = std::min(bytes, limit > addressSpaceHeadroom ? limit - addressSpaceHeadroom : 0);
    return MemoryBudget(bytes, hostMemoryInUse);
}

MemoryBudget::MemoryBudget(std::size_t bytes, Measure inUse) : bytes_(bytes), state_(std::make_shared<State>()) {
    state_->inUse = std::move(inUse);
    state_->trim = [] { ::malloc_trim(0); };
}

std::size_t MemoryBudget::inUse() const {
    std::lock_guard lock(state_->mutex);
    return state_->inUse();
}

void MemoryBudget::measureWith(Measure inUse) {
    std::lock_guard lock(state_->mutex);
    state_->inUse = std::move(inUse);
}

void MemoryBudget::trimWith(Trim trim) {
    std::lock_guard lock(state_->mutex);
    state_->trim = std::move(trim);
}

std::shared_ptr<void> MemoryBudget::hold(std::size_t bytes) {
    std::unique_lock lock(state_->mutex);
    if (state_->inUse() + state_->held + bytes > bytes_) {
        // Memory freed by windows that closed may still be kept by the allocator's arenas;
        // giving it back takes the allocator's locks and walks its heaps, so it is done only
        // now and then, never for every request refused.
        const auto now = std::chrono::steady_clock::now();
        if (now - state_->lastTrim < std::chrono::milliseconds(1000) / trimsPerSecond) return {};
        state_->lastTrim = now;
        const Trim trim = state_->trim;
        lock.unlock();
        trim();
        lock.lock();
        if (state_->inUse() + state_->held + bytes > bytes_) return {};
    }
    state_->held += bytes;
    return {state_.get(), [state = state_, bytes](void*) {
                std::lock_guard giveBack(state->mutex);
                state->held -= bytes;
            }};
}

void fitAllocatorToAddressSpace() {
    if (addressSpaceLimit()) ::mallopt(M_ARENA_MAX, 2);
}

}  // namespace krv::web
