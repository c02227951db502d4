#include "frame/fetch_or_clear.h"

#include "platform/runtime/core/thread_error.h"

namespace krv {

bool fetchOrClear(File& file, const KeyRef& key) {
    if (file.get(key) == 0) return true;
    const ThreadError failure = threadError();
    file.clear();
    setErrorText(failure.code, failure.text, failure.fileName);
    return false;
}

}  // namespace krv
