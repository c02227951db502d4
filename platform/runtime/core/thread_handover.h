#pragma once
// What a thread hands on to the threads it starts for a part of its own work (a data thread,
// a report's drawing threads), so that their work counts as its own: a host charges their
// memory to the same session, say. A layer above registers each part once: taken on the
// starting thread, it is put in force on the started one for as long as the work runs.
//
//     ThreadHandover handover;                          // on the starting thread
//     std::thread helper([handover] {
//         const auto inForce = handover.putInForce();   // first thing on the new thread
//         work();
//     });
#include <functional>
#include <memory>
#include <vector>

namespace krv {

class ThreadHandover {
public:
    // Takes every registered part on the calling thread.
    ThreadHandover();

    // Puts the parts taken in force on the calling thread until the answer goes.
    [[nodiscard]] std::shared_ptr<void> putInForce() const;

private:
    std::vector<std::function<std::shared_ptr<void>()>> parts_;
};

// A part: run on the starting thread, it answers what puts it in force on the started one
// (whose answer lives as long as the work); an empty answer hands nothing on.
using HandoverPart = std::function<std::function<std::shared_ptr<void>()>()>;

// Registers `part` for every ThreadHandover made from now on.
void addThreadHandover(HandoverPart part);

}  // namespace krv
