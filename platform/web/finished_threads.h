#pragma once
// Threads kept in a list until they have done their work: each entry has a `thread` and a
// `done` flag the thread sets, under its owner's lock, as its last step.
#include <list>

namespace krv::web {

// Joins and removes the entries whose thread is done; call it with the owner's lock held.
template <class Entry>
void joinFinished(std::list<Entry>& entries) {
    for (auto it = entries.begin(); it != entries.end();) {
        if (!it->done) {
            ++it;
            continue;
        }
        it->thread.join();  // it has returned, or is about to: done is its last step
        it = entries.erase(it);
    }
}

}  // namespace krv::web
