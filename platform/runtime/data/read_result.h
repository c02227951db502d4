#pragma once
// The outcome of one read of the class library (a file manager's fetch, set or next, a view
// manager's next): a row read, a row not there, or a failed read, three answers kept apart.
// It neither converts to bool nor compares with a level, so a caller cannot take a failed
// read for a row not on file without asking: a failure goes the way the read_status.h rule
// sends it (the action stops, the record retrieval warning names the file and the driver's
// reason, nothing is written or shown as read).
//
//     ReadStatus read;
//     if (read.took(AccessINPrice.TryFetch(INP.KeyItemLevel))) price = INP.Price;
//     if (warnOfFailedRead(read)) return;                  // frame/failed_read_warning.h
//
//     const ReadResult item = AccessINMaster.TryFetch(INM.KeyItemID);
//     if (item.failed()) return item.failure();           // ... or: if (item.notThere()) ...
#include "platform/runtime/core/thread_error.h"

namespace krv {

class [[nodiscard]] ReadResult {
public:
    // The outcome of a read that answered the runtime code `code`; a failure keeps the
    // thread's error as the read left it.
    static ReadResult of(int code);

    bool found() const { return code_ == errors::noError; }
    bool notThere() const;  // no such row, or past the end of the rows
    bool failed() const { return !found() && !notThere(); }

    // The runtime code of the read (0 when a row was read).
    int code() const { return code_; }
    // A failed read's error, with the file it happened on.
    const ThreadError& failure() const { return failure_; }

private:
    int code_ = errors::noError;
    ThreadError failure_;
};

}  // namespace krv
