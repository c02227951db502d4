#pragma once
// A list's send-to button: enabled only while the list has rows; pressed, it sends the
// list's rows elsewhere under the title the procedure gives them.
//
//     SendToButton sendTo(window, window.number("?List"), window.number("?SENDTO"),
//                         [&] { return "Areas at Location " + INL.LocationID.clipped(); });
//     manager.addItem(sendTo);
#include <functional>
#include <string>

#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class SendToButton : public WindowComponent {
public:
    SendToButton(ui::Window& window, int list, int button, std::function<std::string()> header);
    Level TakeEvent() override;
    void Reset(bool force) override;
    void AfterEvent() override { Reset(false); }

private:
    ui::Window& window_;
    int list_;
    int button_;
    std::function<std::string()> header_;
};

}  // namespace krv
