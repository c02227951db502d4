/*
 * Registered parts sit in a process-wide list guarded by a mutex. A ThreadHandover calls each part
 * on the constructing thread and keeps the non-empty answers. putInForce calls those answers on
 * the new thread and keeps their results alive together.
 */
#include "platform/runtime/core/thread_handover.h"

#include <mutex>
#include <utility>

namespace krv {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<HandoverPart> parts;
};

Registry& registry() {
    static Registry parts;
    return parts;
}

}  // namespace

ThreadHandover::ThreadHandover() {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    for (const HandoverPart& part : all.parts)
        if (auto taken = part()) parts_.push_back(std::move(taken));
}

std::shared_ptr<void> ThreadHandover::putInForce() const {
    // Taken out of force in the reverse order.
    struct InForce {
        std::vector<std::shared_ptr<void>> parts;
        // Pops from the back, so the last part put in force is released first.
        ~InForce() {
            while (!parts.empty()) parts.pop_back();
        }
    };
    auto inForce = std::make_shared<InForce>();
    for (const auto& part : parts_) inForce->parts.push_back(part());
    return inForce;
}

void addThreadHandover(HandoverPart part) {
    Registry& all = registry();
    std::lock_guard lock(all.mutex);
    all.parts.push_back(std::move(part));
}

}  // namespace krv
