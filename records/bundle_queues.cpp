#include "records/bundle_queues.h"

namespace {

BundleQueues& bundleQueues() {
    static BundleQueues queues;
    return queues;
}

std::recursive_mutex& bundleMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

}  // namespace

LockedBundleQueues lockBundleQueues() { return LockedBundleQueues(bundleQueues(), bundleMutex()); }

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
    bundles->SQ.free();
    bundles->DQ.free();
    bundles->AQ.free();
}
