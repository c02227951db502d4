#include "frame/lookup_keys.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv {

void LookupKeys::add(int entry, int lookupButton) {
    buttons_[entry] = lookupButton;
    window_.control(entry).alerts.alert(ui::key::f2);
    // Reached by F2 and the mouse, the button is no Tab stop: what a person types after Tab
    // goes to the next entry.
    window_.control(lookupButton).skip = true;
}

Level LookupKeys::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey || event.key != ui::key::f2) return Level::Benign;
    auto pair = buttons_.find(event.control);
    if (pair == buttons_.end()) return Level::Benign;
    window_.post(ui::EventCode::Accepted, pair->second);
    return Level::Notify;
}

}  // namespace krv
