#pragma once
// How a report's pass over its rows ended: every row it wanted was read, or a read failed,
// with the thread's error as the failure left it. A pass hands it up to the report's run,
// which then stops the report with the record retrieval warning rather than print what the
// pass had gathered as if it were the whole report. The type is [[nodiscard]]: a caller that
// drops it does not compile (warnings are errors).
//
//     ReadStatus status;
//     while (status.took(view.next())) { ... }   // ends at the end of the rows or at a failure
//     return status;
#include "platform/runtime/core/thread_error.h"

namespace krv {

class [[nodiscard]] ReadStatus {
public:
    ReadStatus() = default;  // nothing failed

    // The outcome of a read that answered `code`: 0 and the end of the rows (33) are no
    // failure; any other code is, on the file the thread's error names.
    static ReadStatus of(int code);

    // Takes the outcome of one read of a walk: true when it read a row. A failure is kept
    // (the first, should the walk read on) and answers false, as the end of the rows does.
    bool took(int code);

    // The first failure of `other` when this has none.
    void add(const ReadStatus& other);

    bool failed() const { return failure_.code != 0; }
    // The failed read's error, with the file it happened on.
    const ThreadError& failure() const { return failure_; }

private:
    ThreadError failure_;
};

}  // namespace krv
