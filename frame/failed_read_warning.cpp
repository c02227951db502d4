#include "frame/failed_read_warning.h"

#include "frame/show_warning.h"

namespace krv {

namespace {
constexpr long recordRetrievalWarning = 35;
}

bool warnOfFailedRead(const ReadStatus& read) {
    if (!read.failed()) return false;
    setThreadError(read.failure());  // the warning shows the failed read's error
    ShowFileWarning(recordRetrievalWarning, read.failure().fileName);
    return true;
}

}  // namespace krv
