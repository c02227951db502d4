#pragma once
// The error status of one thread: the procedures running on it, innermost last, and the
// last message the class library reported on it. Each thread has exactly one
// (`ErrorStatusClass::current()`); error objects are shared between threads and keep their
// state here.
#include <string>
#include <string_view>
#include <vector>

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

private:
    std::vector<std::string> procedures_;
};

}  // namespace krv
