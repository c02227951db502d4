/*
 * Reads one row by key into its file's buffer and reports a plain miss separately from an open or
 * read failure. described is simply fetched followed by the text callback when the row is found.
 */
#include "frame/form/fetched_row.h"

#include "platform/runtime/core/thread_error.h"
#include "records/short_write.h"

namespace krv {

bool fetched(File& file, const KeyRef& key, const std::function<void()>& prime, ReadStatus& read) {
    // When the file cannot be opened, the buffer is left untouched and prime never runs.
    if (const int opened = openFiles({&file}); opened != 0) {
        read.add(ReadStatus::of(opened));
        return false;
    }
    // The buffer is cleared before priming, so the key fields that prime does not set are cleared
    // rather than left from an earlier row.
    file.clear();
    prime();
    ReadStatus status;
    const bool found = status.took(file.get(key));
    read.add(status);
    // The thread error is cleared whatever the outcome, so the failure survives only in read.
    clearError();
    return found;
}

std::string described(File& file, const KeyRef& key, const std::function<void()>& prime,
                      const std::function<std::string()>& text, ReadStatus& read) {
    return fetched(file, key, prime, read) ? text() : std::string{};
}

}  // namespace krv
