#pragma once
// A right click on a Print or Proof button: preview the report, print it directly to the
// default printer for this one run, or cancel. The button's handler calls
// restorePrintPreview() when the report has returned.
//
//     PrintModePopup printMode(window, window.number("?Print"));
//     manager.addItem(printMode);
#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class PrintModePopup : public WindowComponent {
public:
    PrintModePopup(ui::Window& window, int button);
    Level TakeEvent() override;

private:
    ui::Window& window_;
    int button_;
};

// Puts the preview switch back on after a report that printed directly.
void restorePrintPreview();

}  // namespace krv
