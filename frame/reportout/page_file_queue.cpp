/*
 * Keeps the names of spooled page files, taking a list over whole when empty and appending it
 * otherwise, and loads one name into the buffer by its 1-based position, setting entryNotFound
 * when the position is out of range.
 */
#include "frame/reportout/page_file_queue.h"

#include "platform/runtime/core/thread_error.h"

namespace krv {

void PageFileQueue::append(const SpooledRows& names) {
    if (names_.empty()) {
        names_ = names;  // shared: the rows of either list never change
        return;
    }
    for (std::string name : names) names_.add(std::move(name));
}

bool PageFileQueue::get(std::size_t position) {
    if (position < 1 || position > names_.size()) {
        setError(errors::entryNotFound);
        return false;
    }
    buffer_.FILENAME = names_.at(position - 1);
    clearError();
    return true;
}

}  // namespace krv
