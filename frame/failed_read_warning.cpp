#include "frame/failed_read_warning.h"

#include "frame/show_warning.h"

namespace krv {

namespace {
constexpr long recordRetrievalWarning = 35;
thread_local int told = 0;
}  // namespace

int failedReadsTold() { return told; }

bool warnOfFailedRead(const ReadStatus& read) {
    if (!read.failed()) return false;
    ++told;
    setThreadError(read.failure());  // the warning shows the failed read's error
    ShowFileWarning(recordRetrievalWarning, read.failure().fileName);
    return true;
}

}  // namespace krv
