#pragma once
// The refusal shown to a user whose rights do not allow changes: the exclamation beep, then
// "Access Denied" naming the file refused ("Location File").
#include <string_view>

namespace krv {

void refuseChanges(std::string_view fileName);

}  // namespace krv
