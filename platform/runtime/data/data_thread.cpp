#include "platform/runtime/data/data_thread.h"

namespace krv {

ThreadError workInDataFolder(const std::string& folder, const std::function<void()>& work) {
    struct Closing {
        ~Closing() { closeSessionConnections(); }
    } closing;
    setDataFolder(folder);
    work();
    return threadError();
}

}  // namespace krv
