#pragma once
// The host's memory budget: what the process holds of its own (see hostMemoryInUse) plus what
// work under way has asked to hold must stay under it. Work that needs a known amount (a
// password check's hash) holds it for its length; work whose need is unknown (a window
// opening) asks only that the host is under its budget now. Asked beyond the budget, the
// allocator first gives back the free memory it keeps (at most `trimsPerSecond` times a second,
// whoever asks: a flood of requests refused for memory costs no more), and then the work is
// refused and the person told to try again, instead of the host running out of memory and every
// session being lost. Thread-safe.
//
//   MemoryBudget budget(1024ull << 20);
//   auto hold = budget.hold(64ull << 20);
//   if (!hold) return refuse(503);
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace krv::web {

// The resident memory of this process, in bytes; 0 when it cannot be read.
std::size_t residentBytes();
// What the host's memory is measured by: the memory it holds of its own, resident pages that
// no file backs (its heap, of which the sessions' windows' allocations are part, the threads'
// stacks, what the allocator keeps). Pages of a mapped file, the databases' maps above all,
// are left out: the system takes them back whenever it needs them. Under a limit of its
// address space, the address space it has taken, maps included, since that is what runs out.
std::size_t hostMemoryInUse();
// What one more thread takes before it allocates anything: its stack, and room for its
// thread-local storage and its first allocations.
std::size_t threadBytes();
// The stack a new thread of the process gets.
std::size_t threadStackBytes();
// Whether the process runs under a limit of its address space, which hostMemoryInUse then
// measures.
bool addressSpaceLimited();

class MemoryBudget {
public:
    using Measure = std::function<std::size_t()>;
    using Trim = std::function<void()>;
    static constexpr int trimsPerSecond = 4;
    explicit MemoryBudget(std::size_t bytes, Measure inUse = hostMemoryInUse);

    // Holds `bytes` until the result goes; empty when the host's memory in use, what is held
    // already and `bytes` together pass the budget.
    [[nodiscard]] std::shared_ptr<void> hold(std::size_t bytes);
    std::size_t bytes() const { return bytes_; }
    std::size_t inUse() const;  // the memory in use now, as measured
    // How the memory in use is measured (a test's figure in place of the process's).
    void measureWith(Measure inUse);
    // How the allocator's free memory is given back (a test's count of it).
    void trimWith(Trim trim);

private:
    struct State {  // shared with the holds, which may outlive the budget
        std::mutex mutex;
        Measure inUse;
        Trim trim;
        std::chrono::steady_clock::time_point lastTrim;
        std::size_t held = 0;
    };
    const std::size_t bytes_;
    std::shared_ptr<State> state_;
};

// The host's budget: `configured`, no more than three quarters of the machine's memory (or of
// the memory its control group may take), and under a limit of its address space no more
// than that limit less room for what runs beside the work the budget admits (threads that end
// sessions, the allocator's arenas), measured by hostMemoryInUse: so the host never dies of
// memory its own budget let it take.
MemoryBudget hostMemoryBudget(std::size_t configured);
// Under a limit of the address space each arena of the allocator takes 64 MB of it: keeps
// them few, so that the space is left to the work the budget admits. Nothing without a limit.
void fitAllocatorToAddressSpace();

}  // namespace krv::web
