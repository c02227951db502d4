#include "frame/fetch_or_clear.h"

#include <utility>

#include "platform/runtime/core/thread_error.h"

namespace krv {

bool fetchOrClear(File& file, const KeyRef& key) {
    if (file.get(key) == 0) return true;
    ThreadError failure = threadError();
    file.clear();
    setThreadError(std::move(failure));  // whole, the driver's code and reason with it
    return false;
}

}  // namespace krv
