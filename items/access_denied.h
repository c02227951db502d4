#pragma once
// The refusal shown to a user whose rights do not allow changes: the exclamation beep, then
// "Access Denied".
namespace krv {

void refuseChanges();

}  // namespace krv
