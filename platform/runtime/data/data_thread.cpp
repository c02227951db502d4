#include "platform/runtime/data/data_thread.h"

namespace krv {

ThreadError workInDataFolder(const std::string& folder, SessionScope& scope, const std::function<void()>& work) {
    struct Closing {
        ~Closing() { closeSessionConnections(); }
    } closing;
    bindSessionScope(scope);
    setDataFolder(folder);
    work();
    return threadError();
}

}  // namespace krv
