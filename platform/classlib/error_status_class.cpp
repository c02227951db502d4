/*
 * Holds each thread's status in a thread_local and keeps its procedure names as a stack, where
 * popping or reading an empty stack gives nothing or blank.
 */
#include "platform/classlib/error_status_class.h"

namespace krv {

ErrorStatusClass& ErrorStatusClass::current() {
    thread_local ErrorStatusClass status;
    return status;
}

void ErrorStatusClass::pushProcedure(std::string_view name) { procedures_.emplace_back(name); }

void ErrorStatusClass::popProcedure() {
    if (!procedures_.empty()) procedures_.pop_back();
}

std::string ErrorStatusClass::procedureName() const { return procedures_.empty() ? std::string() : procedures_.back(); }

}  // namespace krv
