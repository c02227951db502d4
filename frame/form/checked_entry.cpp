/*
 * Looks up a primed key in its file for the checked-entry templates.
 */
#include "frame/form/checked_entry.h"

#include "platform/runtime/core/thread_error.h"
#include "records/short_write.h"

namespace krv {

bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime) {
    if (openFiles({&file}) != 0) return false;
    file.clear();
    prime();
    const bool found = file.get(key) == 0;
    // The thread error of a miss or a read failure is discarded.
    clearError();
    return found;
}

}  // namespace krv
