#pragma once
// The host's own temporary folder: the page files, spools and preview pictures of its
// sessions are made in it, and it goes when the host stops. A host that was killed leaves
// its folder behind; the next host to start removes it (and those of other killed hosts),
// never the folder of a host still running.
//
//     std::optional<TempFolder> temporaries = takeHostTempFolder(error);   // before serving
#include <optional>
#include <string>

#include "platform/runtime/core/temp_folder.h"

namespace krv::web {

// Removes what killed hosts left in the temporary folder, makes the host's own folder there
// and makes it the process's temporary folder (setTempFolder); nothing, with the reason in
// `error`, when it cannot be made.
std::optional<TempFolder> takeHostTempFolder(std::string& error);

}  // namespace krv::web
