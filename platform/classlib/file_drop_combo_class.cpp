#include "platform/classlib/file_drop_combo_class.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"

namespace krv {

Level FileDropComboClass::TakeEvent() {
    const ui::Event& e = manager().event();
    if (e.control != listControl() || e.code != ui::EventCode::Accepted) return FileDropClass::TakeEvent();
    Reset(false);
    const std::string typed = clip(manager().window().control(listControl()).text);
    if (int row = itemOf(typed)) {
        take(row);
    } else if (askProcedure && !typed.empty() && !manager().window().acceptingAll()) {
        primeNewItem(typed);
        if (manager().Run(askProcedure, Request::Insert) == Response::Completed) Reset(true);
    }
    return Level::Benign;
}

}  // namespace krv
