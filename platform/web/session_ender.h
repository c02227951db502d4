#pragma once
// Ends the sessions taken from the table, each on a thread of its own, so that whoever took
// them (a sign-out, a second sign-in, the idle sweep, the host stopping) goes on at once
// while their windows close, and several sessions end side by side rather than one after
// another. A session taken from the table is ended already for its page: its cookie finds
// nothing.
#include <list>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/web/web_session.h"

namespace krv::web {

class SessionEnder {
public:
    SessionEnder() = default;
    ~SessionEnder();  // NOLINT(bugprone-exception-escape): waits for every session being ended
    SessionEnder(const SessionEnder&) = delete;
    SessionEnder& operator=(const SessionEnder&) = delete;

    // Starts ending `session` and returns; when the system gives no thread for it, ends it
    // before returning. `promptly`: as the host stops (see WebSession::end).
    void end(std::shared_ptr<WebSession> session, bool promptly = false);
    // Returns once every session handed over has ended.
    void waitForAll();

private:
    struct Ending {
        std::thread thread;
        bool done = false;
    };

    std::mutex mutex_;
    std::list<Ending> endings_;
};

}  // namespace krv::web
