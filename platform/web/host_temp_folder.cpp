/*
 * Clears the folders killed hosts left under the temporary base, then makes this host's own folder
 * and points the process's temporary folder at it.
 */
#include "platform/web/host_temp_folder.h"

#include "platform/runtime/core/left_behind.h"

namespace krv::web {

namespace {
constexpr const char* hostFolderPrefix = "krv-host";
}  // namespace

std::optional<TempFolder> takeHostTempFolder(std::string& error) {
    // Runs before this host's folder exists, so that folder can never be among those removed.
    removeLeftBehind(tempFolderBase(), std::string(hostFolderPrefix) + "-");
    std::optional<TempFolder> own = TempFolder::create(processOwnedName(hostFolderPrefix), error);
    if (own) setTempFolder(own->string());
    return own;
}

}  // namespace krv::web
