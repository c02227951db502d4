/*
 * Runs every queue operation under the base queue's lock, so the spool file and the rows held in
 * memory change together. add spills held rows to the file once enough gather, free empties both,
 * and forEachRow replays the file before memory.
 */
#include "records/rx_queue.h"

#include <vector>

bool RxQueue::spoolIn(const std::string& folder) {
    return Base::locked([&](Base&) { return spool_.start(folder); });
}

void RxQueue::add(const RxQueueRow& row) {
    Base::locked([&](Base& queue) {
        queue.add(row);
        // spill runs inside this same lock, and only once the held count reaches one append's
        // worth, so the file is written in batches.
        if (spool_.started() && queue.records() >= krv::TextSpool::rowsPerAppend) spill();
        return 0;
    });
}

void RxQueue::spill() {
    std::vector<std::string> held;
    held.reserve(records());
    for (const RxQueueRow& row : rows()) held.push_back(row.Text);
    // Held rows are dropped only after the append succeeds, so a failed write leaves them in
    // memory.
    if (spool_.append(held)) Base::free();
}

void RxQueue::free() {
    Base::locked([&](Base& queue) {
        queue.free();
        spool_.stop();
        return 0;
    });
}

bool RxQueue::forEachRow(const std::function<void(const std::string&)>& visit) {
    return Base::locked([&](Base& queue) {
        if (!spool_.forEach(visit)) return false;
        for (const RxQueueRow& row : queue.rows()) visit(row.Text);
        return true;
    });
}

std::size_t RxQueue::spooledRecords() {
    return Base::locked([&](Base&) { return spool_.rows(); });
}
