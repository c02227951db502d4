#pragma once
// The error status of one thread: the procedures running on it, innermost last, and the
// last message the class library reported on it. Each thread has exactly one
// (`ErrorStatusClass::current()`); error objects are shared between threads and keep their
// state here.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/thread_error.h"

namespace krv {

class ErrorStatusClass {
public:
    // The calling thread's status, made on first use and destroyed with the thread.
    static ErrorStatusClass& current();

    void pushProcedure(std::string_view name);
    void popProcedure();   // nothing when no procedure is named
    // The innermost procedure, blank when none.
    std::string procedureName() const;
    const std::vector<std::string>& procedures() const { return procedures_; }

    // The last message reported on this thread (0 none) with its texts.
    int lastMessage = 0;
    std::string lastText1;
    std::string lastText2;
    std::string lastProcedure;   // the procedure that was running when it was reported

    // The last failure told on this thread (error.serial 0: none): its message, texts and
    // error, so that a later press it stops can tell it again (ErrorClass::Retell).
    struct Failure {
        int message = 0;
        std::string text1;
        std::string text2;
        ThreadError error;
    };
    Failure lastFailure;

private:
    std::vector<std::string> procedures_;
};

}  // namespace krv
