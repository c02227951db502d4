/*
 * Beeps, then shows the Access Denied message, whose fixed text always names the Item Price File.
 */
#include "items/access_denied.h"

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {

void refuseChanges() {
    ui::beep(0x30);
    ui::message("Your user access level is insufficient to make changes to the Item Price File.", "Access Denied",
                ui::MessageIcon::Exclamation);
}

}  // namespace krv
