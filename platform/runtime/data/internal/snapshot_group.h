#pragma once
// The connections that read one moment of a company database for a read snapshot (see
// read_snapshot.h): the session connection of the thread that holds the snapshot, and spare
// connections begun at the same moment for the data threads it starts.
//
// SQLite here has no call that hands one connection's moment to another, so the moment is
// shared by beginning every read transaction of the group together and proving that no
// other session committed meanwhile: the holder's data version, read just before, is still
// the one its own read transaction sees, and a commit would have moved it. When commits keep
// landing in between, the group begins while a short write lock keeps them out; should even
// that lock not come, the holder reads alone and the other threads read on their own.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/runtime/data/internal/connection.h"

namespace krv {

class SnapshotGroup {
public:
    explicit SnapshotGroup(std::string path) : path_(std::move(path)) {}
    ~SnapshotGroup();
    SnapshotGroup(const SnapshotGroup&) = delete;
    SnapshotGroup& operator=(const SnapshotGroup&) = delete;

    // How often the group tries to begin without taking the write lock.
    static constexpr int defaultProbeAttempts = 20;

    // Begins the read transactions of `holder` (not in one now) and of every spare reader at
    // home at one moment, the group's next. False when the holder's could not begin.
    bool beginTogether(Connection& holder, int probeAttempts = defaultProbeAttempts);

    // A spare reader at the holder's moment, for another thread, with the moment it holds;
    // none when the holder is in a write transaction or none is left.
    struct Lent {
        std::unique_ptr<Connection> reader;
        std::uint64_t moment = 0;
        std::uint64_t readsBegun = 0;  // the reader's count of reads begun when it was lent
    };
    Lent lend(Connection& holder);
    // Takes a reader back; one that no longer reads at the group's moment is closed.
    void giveBack(Lent lent);

    // The snapshot has ended: the spare readers at home are closed, those lent when they
    // come back.
    void end();

private:
    bool beginWithLock(Connection& holder);

    std::string path_;
    std::mutex mutex_;
    struct Spare {
        std::unique_ptr<Connection> reader;
        std::uint64_t readsBegun = 0;  // its count of reads begun when it was begun at the moment
    };
    std::vector<Spare> home_;
    bool opened_ = false;
    bool ended_ = false;
    std::uint64_t moment_ = 0;  // counts the moments the group has begun
};

}  // namespace krv
