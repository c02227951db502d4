/*
 * Keeps the calling session's files folder and room check in one object, made on first use in the
 * thread's session scope and guarded by its own mutex. roomForSessionFile copies both under the
 * lock. It asks the check only about a file whose parent is that folder, with the size of any file
 * it replaces counted off.
 */
#include "platform/runtime/core/session_files.h"

#include <filesystem>
#include <mutex>

#include "platform/runtime/core/session_scope.h"

namespace krv {

namespace {

struct SessionFilesFolder {
    std::mutex mutex;
    std::string folder;
    SessionFilesRoom room;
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

void setSessionFilesRoom(SessionFilesRoom room) {
    SessionFilesFolder& own = sessionScope().get<SessionFilesFolder>();
    std::lock_guard lock(own.mutex);
    own.room = std::move(room);
}

bool roomForSessionFile(const std::string& path, std::int64_t bytes, std::string& error) {
    SessionFilesFolder& own = sessionScope().get<SessionFilesFolder>();
    SessionFilesRoom room;
    std::filesystem::path folder;
    {
        std::lock_guard lock(own.mutex);
        // The check is copied and then called outside the lock, so a slow check does not hold the
        // mutex, and neither does a check that sets the room again.
        room = own.room;
        folder = own.folder;
    }
    const std::filesystem::path file(path);
    std::error_code unknown;  // a folder not made yet, or a path that names no file there
    if (!room || folder.empty() || !std::filesystem::equivalent(file.parent_path(), folder, unknown)) return true;
    const std::uintmax_t replaced = std::filesystem::file_size(file, unknown);
    // Example: a 900-byte file replacing a 300-byte one asks the check for 600 bytes. With no file
    // there, it asks for all 900.
    if (!unknown) bytes -= static_cast<std::int64_t>(replaced);
    return room(path, bytes, error);
}

}  // namespace krv
