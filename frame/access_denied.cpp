/*
 * Shows the refusal for a change the user's access level does not allow: a beep, then an
 * exclamation message naming the file.
 */
#include "frame/access_denied.h"

#include <string>

#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"

namespace krv {

void refuseChanges(std::string_view fileName) {
    ui::beep(0x30);
    ui::message("Your user access level is insufficient to make changes to the " + std::string(fileName) + ".",
                "Access Denied",
                ui::MessageIcon::Exclamation);
}

}  // namespace krv
