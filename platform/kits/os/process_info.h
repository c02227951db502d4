#pragma once
// The process's current folder and the command line the host was started with.
#include <string>
#include <string_view>

namespace krv {

// The current folder in module form. Long and short forms are the same here.
std::string currentFolder();
// Makes `folder` (module or native form) the current folder; false when it cannot be.
bool setCurrentFolder(std::string_view folder);

// The host sets its command line once at start; blank until then.
void setCommandLine(std::string_view text);
std::string commandLine();

}  // namespace krv
