/*
 * Binds the worker thread to the requester's scope, folder and snapshot, runs the work, and
 * returns its error; Closing leaves the snapshot and closes connections, even when the work
 * throws.
 */
#include "platform/runtime/data/data_thread.h"

namespace krv {

ThreadError workInDataFolder(const std::string& folder, SessionScope& scope, SnapshotReader& reader,
                             const std::function<void()>& work) {
    struct Closing {
        SnapshotReader& reader;
        ~Closing() {
            reader.leave();
            closeSessionConnections();
        }
    } closing{reader};
    bindSessionScope(scope);
    setDataFolder(folder);
    reader.join();
    work();
    return threadError();
}

}  // namespace krv
