/*
 * Starts a std::thread and returns an empty optional with a reason instead of throwing when the
 * start fails. A process-wide atomic counter lets tests make the next starts fail the same way.
 */
#include "platform/web/thread_start.h"

#include <atomic>
#include <system_error>

namespace krv::web {

namespace {

std::atomic<int> startsToFail{0};

// On a failed exchange `left` is reloaded, so concurrent callers each take one failure and the
// count never drops below zero.
bool takeInjectedFailure() {
    for (int left = startsToFail.load(); left > 0;)
        if (startsToFail.compare_exchange_weak(left, left - 1)) return true;
    return false;
}

}  // namespace

// This sets the count rather than adding to it, so a later call replaces whatever is left.
void failNextThreadStarts(int count) { startsToFail = count; }

std::optional<std::thread> startThread(std::function<void()> body, std::string& why) {
    try {
        if (takeInjectedFailure())
            throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        return std::thread(std::move(body));
    } catch (const std::system_error& e) {
        why = e.code().message();
    } catch (const std::bad_alloc&) {
        why = std::make_error_code(std::errc::not_enough_memory).message();
    }
    return std::nullopt;
}

}  // namespace krv::web
