#include "suite/failed_read_told.h"

#include "platform/classlib/error_class.h"

namespace krv::suite {

bool toldFailedRead(const ReadStatus& read) {
    if (!read.failed()) return false;
    setThreadError(read.failure());  // the error names the failed read's driver reason
    currentErrors().ThrowFile(Msg::RecordRetrievalError, read.failure().fileName);
    return true;
}

}  // namespace krv::suite
