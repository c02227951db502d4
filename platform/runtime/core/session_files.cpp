#include "platform/runtime/core/session_files.h"

#include <mutex>

#include "platform/runtime/core/session_scope.h"

namespace krv {

namespace {

struct SessionFilesFolder {
    std::mutex mutex;
    std::string folder;
};

}  // namespace

void setSessionFilesFolder(const std::string& folder) {
    SessionFilesFolder& own = sessionScope().get<SessionFilesFolder>();
    std::lock_guard lock(own.mutex);
    own.folder = folder;
}

std::string sessionFilesFolder() {
    SessionFilesFolder& own = sessionScope().get<SessionFilesFolder>();
    std::lock_guard lock(own.mutex);
    return own.folder;
}

}  // namespace krv
