#pragma once
// One item of the host's main menu: a procedure of the module by subsystem. An item without
// a procedure (not built yet) is shown disabled.
#include <functional>
#include <string>

namespace krv::web {

struct MenuEntry {
    std::string subsystem;            // the heading it is listed under
    std::string name;                 // the procedure's name, as the page asks for it
    std::string caption;              // as shown
    std::function<void()> procedure;  // runs on the user's session thread; empty: disabled
};

}  // namespace krv::web
