#pragma once
// Where the files a session writes for its user go (report exports and the like). A host
// that serves several users from one process gives each session a private folder of its
// own, so that one user's file never reaches another; a desktop program has none, and its
// files go where the caller writes them by default (the company's folder).
//
//     setSessionFilesFolder("/data/DEMO/Sessions/k3j9...");   // on the session's thread
//     std::string folder = sessionFilesFolder();              // "" without one
//
// A host that bounds what a session's files take on disk also sets the check that a whole
// file written for the session asks before any of its bytes go into that folder, so that a
// file the budget cannot take is never written there, even for a moment:
//
//     if (!roomForSessionFile(target, bytes, error)) return fail(error);   // nothing written
#include <cstdint>
#include <functional>
#include <string>

namespace krv {

// For the calling thread's session (session_scope.h); a native path.
void setSessionFilesFolder(const std::string& folder);
std::string sessionFilesFolder();

// Answers whether the file `path` (native, in the session's folder) may add `bytes` to it;
// false with the reason, for the person, in `error`.
using SessionFilesRoom = std::function<bool(const std::string& path, std::int64_t bytes, std::string& error)>;
void setSessionFilesRoom(SessionFilesRoom room);
// Whether `bytes` may be written as the native file `path`: always when it lies outside the
// session's folder or no check is set; else as the check answers, what a file of that name
// there takes now counting off (it is replaced).
bool roomForSessionFile(const std::string& path, std::int64_t bytes, std::string& error);

}  // namespace krv
