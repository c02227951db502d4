#pragma once
// A copy of the calling thread's company database as it stands at one moment, taken while
// other sessions go on working (SQLite's online backup), for the backup before posting.
//
//   if (backupDatabase("/data/DEMO/Backups/company 2026-12-14 090000.db")) ...   // error set
#include <string>

namespace krv {

// Writes the copy to the native path `target` (an existing file there is overwritten).
// Returns 0, or the error code with the thread's error set: the session's own (no folder,
// no company database), or 90 with the driver's message when the copy fails; a failed
// copy leaves no file at `target`.
[[nodiscard]] int backupDatabase(const std::string& target);

}  // namespace krv
