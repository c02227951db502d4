#include "frame/form/fetched_row.h"

#include "platform/runtime/core/thread_error.h"
#include "records/short_write.h"

namespace krv {

bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime) {
    if (openFiles({&file}) != 0) return false;
    file.clear();
    prime();
    const bool found = file.get(key) == 0;
    clearError();
    return found;
}

std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text) {
    return fetched(file, key, prime) ? text() : std::string{};
}

}  // namespace krv
