#pragma once
// Opening a file with the program the system associates with it; a failure is shown with
// its reason and the path.
#include <string_view>

#include "platform/kits/os/windows_types.h"

namespace krv {

void OpenDocument(WinHandle window, std::string_view path);

}  // namespace krv
