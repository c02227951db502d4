/*
 * Keeps the session's queue of chosen serial ids, searching it by a linear scan under its own lock
 * in each call.
 */
#include "transactions/lines/used_serial_ids.h"

#include <algorithm>

#include "platform/runtime/core/session_scope.h"

namespace krv {

// Bound per thread to the one queue the session scope holds, so all threads of a session share its
// rows.
thread_local SharedQueue<UsedSerialRow>& USEDSERIALID = sessionScope().get<SharedQueue<UsedSerialRow>>();

namespace {

// The 1-based position of `serialId` in the queue, 0 when it is not there.
std::size_t positionOf(const SharedQueue<UsedSerialRow>& queue, std::uint32_t serialId) {
    const auto& rows = queue.rows();
    auto found = std::find_if(rows.begin(), rows.end(), [&](const UsedSerialRow& row) { return row.SerialID == serialId; });
    // 1-based so that 0 means absent: an id in the third row gives 3.
    return found == rows.end() ? 0 : static_cast<std::size_t>(found - rows.begin()) + 1;
}

}  // namespace

void noteSerialUsed(std::uint32_t serialId) {
    if (serialId == 0) return;
    USEDSERIALID.locked([&](auto& queue) {
        // The search and the add share one lock, so two threads cannot both add the same id.
        if (positionOf(queue, serialId) == 0) queue.add(UsedSerialRow{serialId});
    });
}

void dropSerialUsed(std::uint32_t serialId) {
    USEDSERIALID.locked([&](auto& queue) {
        if (std::size_t position = positionOf(queue, serialId)) queue.remove(position);
    });
}

bool serialUsed(std::uint32_t serialId) {
    return USEDSERIALID.locked([&](auto& queue) { return positionOf(queue, serialId) != 0; });
}

}  // namespace krv
