/*
 * A window component that watches for right clicks on one button and offers a popup; both choices
 * press the button, and printing directly first turns the global preview flag off, which
 * restorePrintPreview turns back on afterwards.
 */
#include "frame/print_mode_popup.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"

namespace krv {
namespace {

constexpr std::string_view menu =
    "[31848(~preview.ico)]&Preview the Report to Screen|[31848(~print.ico)]Print Report Directly to Default "
    "Printer|[31848(~cross.ico)]Cancel";
// The popup's items count from 1, so Cancel (3) or any other answer falls to the default case and
// does nothing.
enum Choice { preview = 1, printDirectly = 2 };

}  // namespace

PrintModePopup::PrintModePopup(ui::Window& window, int button) : window_(window), button_(button) {
    window_.control(button_).alerts.alert(ui::key::mouseRight);
}

Level PrintModePopup::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey || event.key != ui::key::mouseRight || event.control != button_)
        return Level::Benign;
    const ui::Desktop& desktop = ui::Desktop::current();
    switch (ui::popup(menu, desktop.mouseX, desktop.mouseY)) {
    // Turning preview off and then falling through means both choices accept the button, so its
    // handler runs the report once.
    case printDirectly: GLO.PRINTPREVIEW = 0; [[fallthrough]];
    case preview: window_.post(ui::EventCode::Accepted, button_); break;
    default: break;
    }
    return Level::Notify;
}

void restorePrintPreview() {
    // Only a flag that was turned off is turned back on; any other value is left as it is.
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
}

}  // namespace krv
