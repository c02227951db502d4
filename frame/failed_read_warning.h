#pragma once
// Where an action stops at a failed read (a window's event, a posting, a step of a window that
// writes): the person is told once, by the record retrieval warning naming the file that could
// not be read and what the driver said about it; the caller then leaves everything as it was.
//
//     ReadStatus read;
//     const std::optional<CostingMethod> method = companyCostingMethod(read);
//     if (warnOfFailedRead(read)) return;
#include "platform/runtime/data/read_status.h"

namespace krv {

// Shows the warning when `read` failed; true then. One press of the person tells a file's
// failure once: a later read of that file failing in the same press (a description refreshed
// after a picker that could not open) stops its step as well, without a second box.
bool warnOfFailedRead(const ReadStatus& read);

// How many of these warnings the thread has shown: what follows a stop compares it with the
// count before, so that a stop already told is not told again.
int failedReadsTold();

}  // namespace krv
