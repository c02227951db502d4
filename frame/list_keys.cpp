/*
 * Turns a browse window's Insert key and a double click on its list into Accepted events for its
 * Insert and Change buttons. The constructor alerts both keys, and TakeEvent posts the matching
 * event.
 */
#include "frame/list_keys.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv {

ListKeys::ListKeys(ui::Window& window, int list, int insertButton, int changeButton)
    : window_(window), list_(list), insertButton_(insertButton), changeButton_(changeButton) {
    window_.alerts.alert(ui::key::insert);
    window_.control(list_).alerts.alert(ui::key::mouseLeft2);
}

Level ListKeys::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey) return Level::Benign;
    // Insert is handled from any control in the window, but a double click is handled only on the
    // list.
    if (event.key == ui::key::insert) {
        window_.post(ui::EventCode::Accepted, insertButton_);
        return Level::Notify;
    }
    if (event.key == ui::key::mouseLeft2 && event.control == list_) {
        window_.post(ui::EventCode::Accepted, changeButton_);
        return Level::Notify;
    }
    return Level::Benign;
}

}  // namespace krv
