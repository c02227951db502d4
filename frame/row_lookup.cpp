#include "frame/row_lookup.h"

#include "frame/fetch_or_clear.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

bool lookUp(File& file, const KeyRef& key, ReadStatus& status) {
    if (fetchOrClear(file, key)) return true;
    if (const int code = threadError().code; code != errors::recordNotFound) status.add(ReadStatus::of(code));
    return false;
}

}  // namespace krv
