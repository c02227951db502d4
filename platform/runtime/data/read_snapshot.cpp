/*
 * Ties a snapshot group to the thread's session connection for as long as a ReadSnapshot lives,
 * and lends the group's readers to other threads through SnapshotReader. The constructor makes a
 * group on the connection's path only when the connection holds no reads yet. The destructor
 * releases the hold only while it is still this group's, then ends the group. ofCallingThread
 * borrows a reader, join installs it as the other thread's session connection, leave takes it
 * back, and the reader's destructor returns it to the group.
 */
#include "platform/runtime/data/read_snapshot.h"

#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/internal/connection.h"
#include "platform/runtime/data/internal/session_connection.h"
#include "platform/runtime/data/internal/snapshot_group.h"

namespace krv {

ReadSnapshot::ReadSnapshot() {
    // A thread without a company reads nothing to hold; its reads report that themselves.
    const ThreadError kept = threadError();  // NOLINT(performance-unnecessary-copy-initialization)
    Connection* connection = sessionConnection();
    setThreadError(kept);
    if (!connection || connection->holdsReads()) return;  // the moment it reads at already holds
    group_ = std::make_shared<SnapshotGroup>(connection->path());
    connection->holdReads(group_);
}

ReadSnapshot::~ReadSnapshot() {
    if (!group_) return;
    Connection* connection = openSessionConnection();
    // Only a hold that is still this group's is released; a hold the connection took since then is
    // left in place.
    if (connection && connection->snapshot() == group_) connection->releaseReads();
    group_->end();
}

struct SnapshotReader::Lent {
    std::shared_ptr<SnapshotGroup> group;
    SnapshotGroup::Lent lent;
    Connection* joined = nullptr;  // while it is the other thread's connection
};

SnapshotReader SnapshotReader::ofCallingThread() {
    SnapshotReader reader;
    Connection* holder = openSessionConnection();
    if (!holder || !holder->snapshot()) return reader;
    SnapshotGroup::Lent lent = holder->snapshot()->lend(*holder);
    if (lent.reader) reader.lent_.reset(new Lent{holder->snapshot(), std::move(lent)});
    return reader;
}

SnapshotReader::SnapshotReader() = default;
SnapshotReader::SnapshotReader(SnapshotReader&& other) noexcept = default;
SnapshotReader& SnapshotReader::operator=(SnapshotReader&& other) noexcept = default;

SnapshotReader::~SnapshotReader() {
    if (lent_ && lent_->lent.reader) lent_->group->giveBack(std::move(lent_->lent));
}

void SnapshotReader::join() {
    if (!lent_ || !lent_->lent.reader) return;
    // The raw pointer is kept before ownership moves, so that leave can name the connection it
    // takes back.
    lent_->joined = lent_->lent.reader.get();
    lendSessionConnection(std::move(lent_->lent.reader));
}

void SnapshotReader::leave() {
    if (!lent_ || !lent_->joined) return;
    lent_->lent.reader = takeBackSessionConnection(lent_->joined);
    lent_->joined = nullptr;
}

}  // namespace krv
