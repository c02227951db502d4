#pragma once
// Requests that wait for something (a long poll for the session's next change) without a
// thread each: every few milliseconds each parked wait's condition is asked again on the io
// context, and once it holds or the wait's time is up its continuation runs, there too.
#include <boost/asio/io_context.hpp>

#include <functional>

namespace krv::web {

class ParkedWaits {
public:
    explicit ParkedWaits(boost::asio::io_context& io) : io_(io) {}
    // `ready` is asked now and then, and must not block; `then` runs once.
    void park(std::function<bool()> ready, int waitMs, std::function<void()> then);

    static constexpr int checkEveryMs = 50;

private:
    boost::asio::io_context& io_;
};

}  // namespace krv::web
