#pragma once
// One moment of the company for a pass of reads, such as a report's: while a ReadSnapshot
// lives on a thread, every read of the thread's data session sees the company as it stood
// at the first of them, whatever the thread waits for or closes meanwhile, and so do the
// data threads it starts (data_thread.h; up to ReadSnapshot::sharedThreads at once, a
// further one reads the company as it stands). Other sessions write on without waiting for
// it; their commits are seen once it ends.
//
// A write of the thread itself commits as always, and its next read takes a new moment,
// after that write. A snapshot taken where one holds already (inside another on the same
// thread, or on a data thread reading one's moment) is that one.
//
//     {
//         ReadSnapshot moment;
//         readStockRows();     // and the lots on a data thread: one moment for both
//     }                        // the next read sees what others committed meanwhile
#include <memory>

namespace krv {

class SnapshotGroup;

class ReadSnapshot {
public:
    ReadSnapshot();
    ~ReadSnapshot();
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    static constexpr int sharedThreads = 2;

private:
    std::shared_ptr<SnapshotGroup> group_;  // none when the thread held a snapshot already
};

// The calling thread's snapshot handed to another thread: there its data session reads at
// the snapshot's moment between join() and leave(). Empty when the calling thread holds no
// snapshot or all its readers are lent; then the other thread reads the company as it stands.
class SnapshotReader {
public:
    static SnapshotReader ofCallingThread();

    SnapshotReader();
    ~SnapshotReader();  // gives the reader back to its snapshot
    SnapshotReader(SnapshotReader&& other) noexcept;
    SnapshotReader& operator=(SnapshotReader&& other) noexcept;

    // On the other thread, whose data session has no connection to the database yet.
    void join();
    // On the same thread, before its data session closes; its files there are closed.
    void leave();

private:
    struct Lent;
    std::unique_ptr<Lent> lent_;
};

}  // namespace krv
