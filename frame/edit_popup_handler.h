#pragma once
// The edit popup wired into a form: the right mouse button is alerted on the window and a
// right click runs EditPopup; when it applies, the click goes no further. Add it after the
// components that answer right clicks on particular controls (a print button's popup).
#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class EditPopupHandler : public WindowComponent {
public:
    explicit EditPopupHandler(ui::Window& window);
    Level TakeEvent() override;

private:
    ui::Window& window_;
};

}  // namespace krv
