#include "platform/web/memory_account.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <functional>
#include <mutex>
#include <new>
#include <utility>

#include "platform/runtime/core/thread_handover.h"
#include "platform/runtime/data/driver_memory.h"

namespace krv::web {

namespace {

thread_local MemoryAccount* threadAccount = nullptr;
thread_local bool threadEnforced = false;

// Each block carries the account it was charged to and its size, so that it is credited to
// that account wherever it is freed. The header keeps the alignment of new.
struct alignas(__STDCPP_DEFAULT_NEW_ALIGNMENT__) Header {
    MemoryAccount* account;
    std::size_t size;
};
static_assert(sizeof(Header) == __STDCPP_DEFAULT_NEW_ALIGNMENT__);

// What a block of `size` bytes takes of the process's memory: with its header and the
// allocator's own word, in the allocator's 16-byte steps, and no less than its smallest
// chunk. Counting that, not the size asked, keeps a window of many small blocks from holding
// twice what its share says.
std::size_t footprint(std::size_t size) {
    constexpr std::size_t word = sizeof(std::size_t), step = 2 * word, smallest = 4 * word;
    return std::max(smallest, (sizeof(Header) + size + word + step - 1) / step * step);
}

// A block of `size` bytes behind a header at `base`, charged to the thread's account; null
// when the account refuses it.
void* charged(void* base, std::size_t size) {
    auto* header = static_cast<Header*>(base);
    header->account = threadAccount;
    header->size = size;
    if (header->account) header->account->hold();
    return header + 1;
}

// Set when the latest allocation of the thread was refused by its account, not the system.
thread_local bool accountRefused = false;

bool mayCharge(std::size_t size) {
    MemoryAccount* account = threadAccount;
    accountRefused = account && !account->charge(footprint(size), threadEnforced && std::uncaught_exceptions() == 0);
    return !accountRefused;
}

// Gives back what mayCharge charged for a block the system did not have.
void unchargeUnallocated(std::size_t size) {
    if (threadAccount) threadAccount->credit(footprint(size));
}

void uncharge(const Header& header) {
    if (!header.account) return;
    header.account->credit(footprint(header.size));
    header.account->release();
}

// malloc with a header in front; null when the account refuses or the system has nothing.
void* allocate(std::size_t size) {
    if (!mayCharge(size)) return nullptr;
    void* base = std::malloc(sizeof(Header) + size);
    if (!base) {
        unchargeUnallocated(size);
        return nullptr;
    }
    return charged(base, size);
}

void deallocate(void* block) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    uncharge(*header);
    std::free(header);
}

// An over-aligned block: the header sits right before it, `alignment` bytes into the base.
std::size_t blockAlignment(std::size_t alignment) { return std::max(alignment, sizeof(Header)); }

void* allocateAligned(std::size_t size, std::size_t asked) {
    const std::size_t alignment = blockAlignment(asked);
    if (!mayCharge(size)) return nullptr;
    const std::size_t total = (size + alignment + alignment - 1) / alignment * alignment;
    auto* base = static_cast<char*>(std::aligned_alloc(alignment, total));
    if (!base) {
        unchargeUnallocated(size);
        return nullptr;
    }
    return charged(base + alignment - sizeof(Header), size);
}

void deallocateAligned(void* block, std::size_t asked) {
    if (!block) return;
    Header* header = static_cast<Header*>(block) - 1;
    uncharge(*header);
    std::free(static_cast<char*>(block) - blockAlignment(asked));
}

// As operator new must: the new handler gets its chances while the system has nothing, but a
// refusal of the account is final.
template <class Allocate>
void* newOrThrow(Allocate allocate) {
    for (;;) {
        if (void* block = allocate()) return block;
        if (accountRefused) throw std::bad_alloc();
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

// The database driver's allocator over the same counted blocks.
void* driverAllocate(std::size_t size) { return allocate(size); }
void driverRelease(void* block) { deallocate(block); }
std::size_t driverSizeOf(void* block) { return (static_cast<Header*>(block) - 1)->size; }
// A block grown or shrunk in place where the system can, still charged to its own account.
void* driverResize(void* block, std::size_t after) {
    Header* header = static_cast<Header*>(block) - 1;
    MemoryAccount* account = header->account;
    const std::size_t had = footprint(header->size), takes = footprint(after);
    const bool enforced = account == threadAccount && threadEnforced && std::uncaught_exceptions() == 0;
    if (account && takes > had && !account->charge(takes - had, enforced)) return nullptr;
    auto* moved = static_cast<Header*>(std::realloc(header, sizeof(Header) + after));
    if (!moved) {
        if (account && takes > had) account->credit(takes - had);
        return nullptr;
    }
    if (account && takes < had) account->credit(had - takes);
    moved->size = after;
    return moved + 1;
}

}  // namespace

std::shared_ptr<MemoryAccount> MemoryAccount::open(const std::shared_ptr<MemoryAccount>& parent) {
    // Made outside every account, and freed by its last hold (see release()).
    void* place = std::malloc(sizeof(MemoryAccount));
    if (!place) throw std::bad_alloc();
    auto* account = new (place) MemoryAccount();
    if (parent) {
        parent->hold();
        account->parent_ = parent.get();
    }
    return {account, [](MemoryAccount* owned) { owned->release(); }};
}

bool MemoryAccount::fits(std::int64_t now) const {
    const std::int64_t most = ceiling();
    return most <= 0 || now <= most;
}

bool MemoryAccount::charge(std::size_t size, bool enforced) {
    const auto added = static_cast<std::int64_t>(size);
    const std::int64_t now = bytes_.fetch_add(added, std::memory_order_relaxed) + added;
    const std::int64_t parentNow = parent_ ? parent_->bytes_.fetch_add(added, std::memory_order_relaxed) + added : 0;
    if (!enforced) return true;
    const bool overCeiling = !fits(now) || (parent_ && !parent_->fits(parentNow));
    if (!overCeiling && !stopped() && !(parent_ && parent_->stopped())) return true;
    if (overCeiling) refused_.store(true);
    credit(size);
    return false;
}

std::shared_ptr<void> MemoryAccount::take(std::size_t bytes) {
    charge(bytes, false);
    hold();
    return {this, [bytes](MemoryAccount* account) {
                account->credit(bytes);
                account->release();
            }};
}

void MemoryAccount::credit(std::size_t size) {
    bytes_.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
    if (parent_) parent_->bytes_.fetch_sub(static_cast<std::int64_t>(size), std::memory_order_relaxed);
}

void MemoryAccount::release() {
    if (holds_.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    MemoryAccount* parent = parent_;
    this->~MemoryAccount();
    std::free(this);
    if (parent) parent->release();
}

MemoryAccount* MemoryAccount::ofThread() { return threadAccount; }

bool MemoryAccount::enforcedOnThread() { return threadEnforced; }

ChargedTo::ChargedTo(MemoryAccount& account, bool enforced)
    : previous_(threadAccount), previousEnforced_(threadEnforced) {
    threadAccount = &account;
    threadEnforced = enforced;
}

ChargedTo::~ChargedTo() {
    threadAccount = previous_;
    threadEnforced = previousEnforced_;
}

void chargeHelperThreadsToTheirStarters(std::size_t stackBytes) {
    static std::once_flag once;
    std::call_once(once, [stackBytes] {
        addThreadHandover([stackBytes]() -> std::function<std::shared_ptr<void>()> {
            MemoryAccount* account = MemoryAccount::ofThread();
            if (!account) return {};
            account->hold();
            std::shared_ptr<MemoryAccount> held(account, [](MemoryAccount* gone) { gone->release(); });
            return [held, enforced = MemoryAccount::enforcedOnThread(), stackBytes] {
                // Undone in the reverse order: the charge, the stack, the hold.
                struct HelperCharge {
                    std::shared_ptr<MemoryAccount> account;
                    std::shared_ptr<void> stack;
                    ChargedTo charged;
                    HelperCharge(std::shared_ptr<MemoryAccount> to, bool enforced, std::size_t stackBytes)
                        : account(std::move(to)), stack(account->take(stackBytes)), charged(*account, enforced) {}
                };
                return std::static_pointer_cast<void>(std::make_shared<HelperCharge>(held, enforced, stackBytes));
            };
        });
    });
}

bool countSqliteAllocations() { return routeDriverMemory({driverAllocate, driverRelease, driverResize, driverSizeOf}); }

}  // namespace krv::web

// The process's operator new and delete, counted as above. Under AddressSanitizer its own
// stay, which check each block's use, and nothing is counted.
#if !defined(__SANITIZE_ADDRESS__)

// NOLINTBEGIN(misc-new-delete-overloads): every form is replaced, sized and aligned ones too
void* operator new(std::size_t size) {
    return krv::web::newOrThrow([size] { return krv::web::allocate(size); });
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return krv::web::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return krv::web::allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return krv::web::newOrThrow(
        [size, alignment] { return krv::web::allocateAligned(size, static_cast<std::size_t>(alignment)); });
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return krv::web::allocateAligned(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return krv::web::allocateAligned(size, static_cast<std::size_t>(alignment));
}

void operator delete(void* block) noexcept { krv::web::deallocate(block); }
void operator delete[](void* block) noexcept { krv::web::deallocate(block); }
void operator delete(void* block, std::size_t) noexcept { krv::web::deallocate(block); }
void operator delete[](void* block, std::size_t) noexcept { krv::web::deallocate(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { krv::web::deallocate(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { krv::web::deallocate(block); }
void operator delete(void* block, std::align_val_t alignment) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::align_val_t alignment) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
void operator delete(void* block, std::size_t, std::align_val_t alignment) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::size_t, std::align_val_t alignment) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
void operator delete(void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
void operator delete[](void* block, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    krv::web::deallocateAligned(block, static_cast<std::size_t>(alignment));
}
// NOLINTEND(misc-new-delete-overloads)

#endif
