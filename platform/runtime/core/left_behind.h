#pragma once
// Temporary folders and files named after the process that made them ("krv-host-1234-x7Qa",
// ".company-being-made-1234"), so that what a killed process left behind can be told from
// what a running one still uses, and removed when the next process starts.
//
//     TempFolder own(processOwnedName("krv-host"));           // "krv-host-1234-…"
//     removeLeftBehind(tempFolderBase(), "krv-host-");        // those of processes gone
#include <filesystem>
#include <string>
#include <string_view>

namespace krv {

// `prefix` + "-" + the calling process's id.
std::string processOwnedName(std::string_view prefix);

// Removes, with everything in them, the entries of `folder` named `prefix` and the id of a
// process that no longer runs (alone or followed by "-" and more). What cannot be read or
// removed is left as it is: it is clutter, not a fault of the caller's work.
void removeLeftBehind(const std::filesystem::path& folder, std::string_view prefix);

}  // namespace krv
