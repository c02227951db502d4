#pragma once
// Where the files a session writes for its user go (report exports and the like). A host
// that serves several users from one process gives each session a private folder of its
// own, so that one user's file never reaches another; a desktop program has none, and its
// files go where the caller writes them by default (the company's folder).
//
//     setSessionFilesFolder("/data/DEMO/Sessions/k3j9...");   // on the session's thread
//     std::string folder = sessionFilesFolder();              // "" without one
#include <string>

namespace krv {

// For the calling thread's session (session_scope.h); a native path.
void setSessionFilesFolder(const std::string& folder);
std::string sessionFilesFolder();

}  // namespace krv
