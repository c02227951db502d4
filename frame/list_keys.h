#pragma once
// A browse's keys: Insert (alerted on the window) presses its Insert button, and a double
// click on its list presses its Change button.
//
//     ListKeys keys(window, window.number("?List"), window.number("?Insert"), window.number("?Change"));
//     manager.addItem(keys);
#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class ListKeys : public WindowComponent {
public:
    ListKeys(ui::Window& window, int list, int insertButton, int changeButton);
    Level TakeEvent() override;

private:
    ui::Window& window_;
    int list_;
    int insertButton_;
    int changeButton_;
};

}  // namespace krv
