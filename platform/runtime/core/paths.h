#pragma once
// The module keeps paths in Windows form ("C:\Data\Pick Ticket.pdf", ".\krvin.INI",
// "DATA\sub\File.TPS"); these functions turn them into paths of this system where a file
// is touched, and back for showing.
#include <string>
#include <string_view>

namespace krv {

// The folder that a drive letter stands for ("/" unless set).
void setDriveRoot(std::string_view nativeFolder);
std::string driveRoot();

// An absolute native path: "\" becomes "/", a drive letter becomes the drive root, a
// relative path starts from the current folder, "." and ".." are resolved (never above the
// drive root) and trailing blanks are dropped. Each component that exists with another case
// ("Pick Ticket.PDF" for "pick ticket.pdf") takes the case found on disk; components that do
// not exist keep the case given.
std::string nativePath(std::string_view modulePath);

// The module form of a native path: under the drive root "C:\..." with backslashes,
// elsewhere only the separators change.
std::string modulePath(std::string_view nativePath);

// The file's own name, without its folder ("Pick Ticket.pdf", with the case found on disk);
// blank for a blank path. What a message shows a person, who is not told the host's folders.
std::string fileNameOf(std::string_view modulePath);

}  // namespace krv
