#include "frame/row_lookup.h"

#include <utility>

#include "platform/runtime/core/thread_error.h"

namespace krv {

bool lookUp(File& file, const KeyRef& key, ReadStatus& status) {
    ReadStatus read;
    if (read.took(file.get(key))) return true;
    ThreadError left = threadError();
    file.clear();
    setThreadError(std::move(left));  // whole, the driver's code and reason with it
    status.add(read);
    return false;
}

}  // namespace krv
