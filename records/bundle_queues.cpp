/*
 * Keeps one guarded set of bundle queues in the session scope and hands it out only with its mutex
 * held. The clear and free helpers each hold that lock throughout.
 */
#include "records/bundle_queues.h"

#include "platform/runtime/core/session_scope.h"

namespace {

// The session's bundle queues with the mutex that guards them.
struct GuardedBundleQueues {
    BundleQueues queues;
    std::recursive_mutex mutex;
};

}  // namespace

LockedBundleQueues lockBundleQueues() {
    GuardedBundleQueues& session = krv::sessionScope().get<GuardedBundleQueues>();
    return LockedBundleQueues(session.queues, session.mutex);
}

void clearBundleQueueBuffers() {
    auto bundles = lockBundleQueues();
    bundles->SQ.buffer() = SQRow{};
    bundles->DQ.buffer() = DQRow{};
    bundles->AQ.buffer() = AQRow{};
    bundles->CQ.buffer() = CQRow{};
    bundles->RQ.buffer() = RQRow{};
    bundles->BundleTotal = krv::Decimal();
    bundles->AddPartsAnswer = 0;
}

void freeBundleQueues() {
    auto bundles = lockBundleQueues();
    // Only SQ, DQ and AQ are emptied; CQ, RQ and the total stay.
    bundles->SQ.free();
    bundles->DQ.free();
    bundles->AQ.free();
}
