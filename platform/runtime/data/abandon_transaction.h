#pragma once
// Giving up the module's transaction after a failure that the caller reports: the writes made
// since it began are rolled back and the failure stays the thread's error, for the caller's
// message. The rollback's own result is not looked at: the caller began the transaction, so
// the rollback finds it, and the failure has already decided what the caller says.
//
//   if (int code = steps()) {
//       abandonTransaction();
//       return code;   // threadError() is still the failure of the steps
//   }
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/transaction.h"

namespace krv {

inline void abandonTransaction() {
    // A copy: the rollback sets the thread's error anew.
    const ThreadError failure = threadError();  // NOLINT(performance-unnecessary-copy-initialization)
    static_cast<void>(rollbackTransaction());
    setErrorText(failure.code, failure.text, failure.fileName);
}

}  // namespace krv
