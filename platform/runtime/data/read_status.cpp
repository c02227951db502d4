/*
 * Gathers the outcomes of an action's reads and keeps only the first failure: took and add copy a
 * failure in only while none is held, and raiseFailure puts it back as the thread's error.
 */
#include "platform/runtime/data/read_status.h"

namespace krv {

ReadStatus ReadStatus::of(int code) {
    ReadStatus status;
    (void)status.took(code);
    return status;
}

bool ReadStatus::took(int code) {
    if (code == errors::noError) return true;
    if (!rowNotThere(code) && !failed()) {
        failure_ = threadError();
        failure_.code = code;
    }
    return false;
}

bool ReadStatus::took(const ReadResult& read) {
    if (read.failed() && !failed()) failure_ = read.failure();
    return read.found();
}

int ReadStatus::raiseFailure() const {
    setThreadError(failure_);
    return failure_.code;
}

void ReadStatus::add(const ReadStatus& other) {
    if (!failed()) failure_ = other.failure_;
}

}  // namespace krv
