/*
 * Gives the data threads of a read snapshot connections that read the same state as the holding
 * connection. Spare readers are opened on the first beginTogether, kept in home_, begun again with
 * the holder on every later call, handed out by lend and taken back by giveBack. moment_ and each
 * spare's recorded count of reads begun let lend and giveBack refuse a reader that no longer reads
 * at the current moment. mutex_ guards all of this state, and once end runs, no returned reader is
 * kept.
 */
#include "platform/runtime/data/internal/snapshot_group.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_snapshot.h"

namespace krv {

SnapshotGroup::~SnapshotGroup() = default;

bool SnapshotGroup::beginTogether(Connection& holder, int probeAttempts) {
    // Whatever fails here, the read that asked for the moment reports its own result.
    const ThreadError kept = threadError();  // NOLINT(performance-unnecessary-copy-initialization)
    // Puts the saved thread error back on every way out of this method, the early returns
    // included.
    struct Restoring {
        const ThreadError& kept;
        ~Restoring() { setThreadError(kept); }
    } restoring{kept};
    std::lock_guard lock(mutex_);
    // Spares are opened only once per group. If the first open fails, home_ stays empty and only
    // the holder is ever begun.
    if (!opened_) {
        opened_ = true;
        for (int n = 0; n < ReadSnapshot::sharedThreads; ++n) {
            std::unique_ptr<Connection> reader = Connection::open(path_);
            if (!reader) break;  // fewer to lend: the threads beyond them read on their own
            reader->holdReads(nullptr);
            home_.push_back({std::move(reader), 0});
        }
    }
    ++moment_;
    for (int attempt = 0; attempt < probeAttempts; ++attempt) {
        const std::int64_t before = holder.dataVersion();
        if (before < 0) return false;
        for (Spare& spare : home_) {
            (void)spare.reader->beginRead();
            // Recording the count lets lend and giveBack spot a reader whose read was later ended
            // and begun anew.
            spare.readsBegun = spare.reader->readsBegun();
        }
        const std::int64_t at = holder.beginRead();
        if (at < 0) return false;
        // An unchanged data version means no commit landed between the probe and the holder's
        // begin, so the spares begun in between see the same state.
        if (at == before) return true;
    }
    return beginWithLock(holder);
}

bool SnapshotGroup::beginWithLock(Connection& holder) {
    std::unique_ptr<Connection> writer = Connection::open(path_);
    // While this writer holds its transaction, no other session can commit as the spares and the
    // holder begin.
    const bool locked = writer && writer->begin(Connection::defaultBusyWaitMs) == 0;
    for (Spare& spare : home_) {
        (void)spare.reader->beginRead();
        spare.readsBegun = spare.reader->readsBegun();
    }
    const bool begun = holder.beginRead() >= 0;
    if (locked) {
        (void)writer->rollback();
    } else {
        home_.clear();  // their moments may differ from the holder's
    }
    return begun;
}

SnapshotGroup::Lent SnapshotGroup::lend(Connection& holder) {
    if (holder.inTransaction() || (!holder.readOpen() && !beginTogether(holder))) return {};
    std::lock_guard lock(mutex_);
    while (!home_.empty()) {
        Spare spare = std::move(home_.back());
        home_.pop_back();
        // A spare that fails this check is dropped, closing it, and the search goes on with the
        // next one.
        if (spare.reader->readOpen() && spare.reader->readsBegun() == spare.readsBegun)
            return {std::move(spare.reader), moment_, spare.readsBegun};
    }
    return {};
}

void SnapshotGroup::giveBack(Lent lent) {
    if (!lent.reader) return;
    lent.reader->detachFiles();
    std::lock_guard lock(mutex_);
    // A reader lent at an earlier moment, after end, or whose read ended or began again goes out
    // of scope here and is closed.
    if (ended_ || lent.moment != moment_ || !lent.reader->readOpen() || lent.reader->readsBegun() != lent.readsBegun)
        return;
    home_.push_back({std::move(lent.reader), lent.readsBegun});
}

void SnapshotGroup::end() {
    std::lock_guard lock(mutex_);
    ended_ = true;
    home_.clear();
}

}  // namespace krv
