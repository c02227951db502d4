#pragma once
// Files and folders that hold a company's data are readable by their owner only: a file is
// made 0600 before anything writes into it, a folder 0700, whatever the process's umask.
//
//     if (!makePrivateFile(path, error)) return report(error);   // then open it and write
//     if (!makePrivateFolders(folder, error)) return report(error);
#include <string>

namespace krv {

// Creates the empty native file `path` with mode 0600 unless something is there already
// (which is left as it is). False with the system's reason in `error` when it cannot be made.
bool makePrivateFile(const std::string& path, std::string& error);

// Creates the native folder `path` and any missing parents, each one it makes with mode 0700.
// A folder that exists keeps its mode. False with the reason in `error`.
bool makePrivateFolders(const std::string& path, std::string& error);

}  // namespace krv
