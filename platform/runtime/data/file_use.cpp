#include "platform/runtime/data/file_use.h"

#include "platform/runtime/core/thread_error.h"

namespace krv {

bool withFileOpen(File& file, const std::function<bool()>& work) {
    const bool openedHere = !file.isOpen();
    if (openedHere && file.open() != errors::noError) return false;
    const bool done = work();
    if (!openedHere) return done;
    // Closing clears the thread's error: the work's failure is the one to keep.
    const ThreadError failure = threadError();
    const bool closed = file.close() == errors::noError;
    if (!done) setErrorText(failure.code, failure.text, failure.fileName);
    return done && closed;
}

}  // namespace krv
