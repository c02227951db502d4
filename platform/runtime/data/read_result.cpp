/*
 * Builds a ReadResult from a read's code; only a failure copies the thread's error and stamps it
 * with that code, so later reads cannot change it.
 */
#include "platform/runtime/data/read_result.h"

#include "platform/runtime/data/read_status.h"

namespace krv {

ReadResult ReadResult::of(int code) {
    ReadResult result;
    result.code_ = code;
    if (result.failed()) {
        result.failure_ = threadError();
        result.failure_.code = code;
    }
    return result;
}

bool ReadResult::notThere() const { return rowNotThere(code_); }

}  // namespace krv
