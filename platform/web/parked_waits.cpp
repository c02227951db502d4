/*
 * Parks a waiting request as a shared Wait whose timer asks its condition again every checkEveryMs
 * on the io context, until it holds or its deadline passes.
 */
#include "platform/web/parked_waits.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>

namespace krv::web {

namespace {

struct Wait {
    boost::asio::steady_timer timer;
    std::function<bool()> ready;
    std::chrono::steady_clock::time_point until;
    std::function<void()> then;
};

void check(const std::shared_ptr<Wait>& wait) {
    if (wait->ready() || std::chrono::steady_clock::now() >= wait->until) return wait->then();
    wait->timer.expires_after(std::chrono::milliseconds(ParkedWaits::checkEveryMs));
    // The copied pointer keeps the Wait and its timer alive between checks; on a timer error the
    // continuation never runs.
    wait->timer.async_wait([wait](boost::system::error_code error) {
        if (!error) check(wait);
    });
}

}  // namespace

void ParkedWaits::park(std::function<bool()> ready, int waitMs, std::function<void()> then) {
    auto wait = std::make_shared<Wait>(Wait{boost::asio::steady_timer(io_), std::move(ready),
                                            std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs),
                                            std::move(then)});
    // Posted, so park returns at once and even the first check runs on the io context.
    boost::asio::post(io_, [wait] { check(wait); });
}

}  // namespace krv::web
