/*
 * Shows the edit popup on a right click: construction makes the window alert the right mouse
 * button, which TakeEvent turns into the popup.
 */
#include "frame/edit_popup_handler.h"

#include "frame/edit_popup.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv {

EditPopupHandler::EditPopupHandler(ui::Window& window) : window_(window) {
    window_.alerts.alert(ui::key::mouseRight);
}

Level EditPopupHandler::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey || event.key != ui::key::mouseRight) return Level::Benign;
    // A result of 0 or more (handled, or an extra item chosen) is Notify; -1 is Benign.
    return EditPopup(window_, {}) >= 0 ? Level::Notify : Level::Benign;
}

}  // namespace krv
