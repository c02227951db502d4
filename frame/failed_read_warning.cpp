#include "frame/failed_read_warning.h"

#include <cstdint>
#include <string>

#include "frame/show_warning.h"
#include "platform/runtime/ui/desktop.h"

namespace krv {

namespace {
constexpr long recordRetrievalWarning = 35;
thread_local int told = 0;
// The file whose failed read was told last, and the press of the person it was told in.
thread_local std::string lastFileTold;
thread_local std::uint64_t lastToldIn = 0;
}  // namespace

int failedReadsTold() { return told; }

bool warnOfFailedRead(const ReadStatus& read) {
    if (!read.failed()) return false;
    ++told;
    setThreadError(read.failure());  // the warning shows the failed read's error
    const std::uint64_t press = ui::Desktop::current().pressesTaken;
    if (press != 0 && press == lastToldIn && read.failure().fileName == lastFileTold) return true;
    lastFileTold = read.failure().fileName;
    lastToldIn = press;
    ShowFileWarning(recordRetrievalWarning, read.failure().fileName);
    return true;
}

}  // namespace krv
