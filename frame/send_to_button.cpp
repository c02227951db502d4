/*
 * Ties a button to one list. Reset runs after every event, so the button follows the row count.
 */
#include "frame/send_to_button.h"

#include "frame/sibling_calls.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/window.h"

namespace krv {

SendToButton::SendToButton(ui::Window& window, int list, int button, std::function<std::string()> header)
    : window_(window), list_(list), button_(button), header_(std::move(header)) {}

void SendToButton::Reset(bool /*force*/) { window_.control(button_).disable = window_.list(list_).rowCount() == 0; }

Level SendToButton::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::Accepted || event.control != button_) return Level::Benign;
    // The title is asked for at press time, so it shows the window's current values.
    sendListTo(window_, list_, header_());
    return Level::Notify;
}

}  // namespace krv
