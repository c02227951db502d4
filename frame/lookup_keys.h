#pragma once
// F2 on an entry that has a lookup button presses that button; the button is then no Tab stop.
//
//     LookupKeys lookups(window);
//     lookups.add(window.number("?INTD:ItemID"), window.number("?CallLookup"));
//     manager.addItem(lookups);
#include <map>

#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class LookupKeys : public WindowComponent {
public:
    explicit LookupKeys(ui::Window& window) : window_(window) {}
    void add(int entry, int lookupButton);
    Level TakeEvent() override;

private:
    ui::Window& window_;
    std::map<int, int> buttons_;   // entry -> its lookup button
};

}  // namespace krv
