#pragma once
// What the reads of an action came to: every row it asked for was read or is simply not there,
// or a read failed, with the thread's error as the failure left it. "Not there" is a row not on
// file (35, 30) or the end of the rows (33); every other code is a failure, which the action
// hands up to where it began (the window's event, the report's run, the posting, the host's
// request), and which stops it there with the record retrieval warning naming the file and the
// driver's reason: nothing is written, shown or sent as if the rows read were all of them. The
// type is [[nodiscard]]: a caller that drops it does not compile (warnings are errors).
//
//     ReadStatus status;
//     while (status.took(view.next())) { ... }     // ends at the end of the rows or at a failure
//     if (!status.took(INMaster.get(INMasterRecord::KeyItemID)) && status.failed()) return status;
//     return status;
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/read_result.h"

namespace krv {

// Whether a read's code says only that the row is not there.
[[nodiscard]] constexpr bool rowNotThere(int code) {
    return code == errors::recordNotFound || code == errors::recordNotAvailable || code == errors::entryNotFound;
}

class [[nodiscard]] ReadStatus {
public:
    ReadStatus() = default;  // nothing failed

    // The outcome of a read that answered `code`.
    static ReadStatus of(int code);

    // Takes the outcome of one read: true when it read a row. A row not there answers false; so
    // does a failure, which is kept (the first, should the action read on).
    bool took(int code);
    // The same for a class-library read (read_result.h).
    bool took(const ReadResult& read);

    // The first failure of `other` when this has none.
    void add(const ReadStatus& other);

    bool failed() const { return failure_.code != 0; }
    // The failed read's error, with the file it happened on.
    const ThreadError& failure() const { return failure_; }

    // What a step answers to stop at the failed read: its code, with the thread's error set to
    // it again (reads since may have cleared it), so that the caller's short write rolls back
    // and whoever tells the person names the file and the driver's reason.
    //
    //     if (read.failed()) return read.raiseFailure();
    int raiseFailure() const;

private:
    ThreadError failure_;
};

}  // namespace krv
