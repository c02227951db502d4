#include "platform/web/session_ender.h"

#include "platform/web/finished_threads.h"

namespace krv::web {

// Only a failing lock or join throws here, which nothing could mend.
SessionEnder::~SessionEnder() { waitForAll(); }  // NOLINT(bugprone-exception-escape)

void SessionEnder::end(std::shared_ptr<WebSession> session) {
    std::lock_guard lock(mutex_);
    joinFinished(endings_);
    Ending& ending = endings_.emplace_back();
    ending.thread = std::thread([this, &ending, session = std::move(session)]() mutable {
        session->end();
        session.reset();  // the session's last owner may be this thread
        std::lock_guard done(mutex_);
        ending.done = true;
    });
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
