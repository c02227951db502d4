#include "platform/web/session_ender.h"

#include <iostream>

#include "platform/web/finished_threads.h"
#include "platform/web/thread_start.h"

namespace krv::web {

// Only a failing lock or join throws here, which nothing could mend.
SessionEnder::~SessionEnder() { waitForAll(); }  // NOLINT(bugprone-exception-escape)

void SessionEnder::end(std::shared_ptr<WebSession> session, bool promptly) {
    std::string why;
    {
        std::lock_guard lock(mutex_);
        joinFinished(endings_);
        Ending& ending = endings_.emplace_back();
        std::optional<std::thread> started = startThread(
            [this, &ending, session, promptly]() mutable {
                session->end(promptly);
                session.reset();  // the session's last owner may be this thread
                std::lock_guard done(mutex_);
                ending.done = true;
            },
            why);
        if (started) {
            ending.thread = std::move(*started);
            return;
        }
        endings_.pop_back();  // nothing to wait for: the session ends here
    }
    std::cerr << "krvweb: a session ends on the thread that ended it, without one of its own: " << why << '\n';
    session->end(promptly);
}

void SessionEnder::waitForAll() {
    for (;;) {
        std::list<Ending> started;
        {
            std::lock_guard lock(mutex_);
            if (endings_.empty()) return;
            started = std::move(endings_);
            endings_.clear();
        }
        for (Ending& ending : started) ending.thread.join();
    }
}

}  // namespace krv::web
