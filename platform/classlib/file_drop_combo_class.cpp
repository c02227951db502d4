/*
 * Lets the drop list take typed values. Init alerts F2 on the combo. TakeEvent opens the update
 * procedure on F2 and remembers the bound value when the combo is selected. On accept it takes the
 * item the text names or offers unknown text to askProcedure as an insert, and restores kept_ when
 * that insert is cancelled.
 */
#include "platform/classlib/file_drop_combo_class.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/keys.h"

namespace krv {

void FileDropComboClass::Init(int control, ViewManager& view, std::string_view displayField, WindowManager& manager) {
    FileDropClass::Init(control, view, displayField, manager);
    manager.window().control(control).alerts.alert(ui::key::f2);
}

void FileDropComboClass::editShownItem() {
    ui::Window& window = manager().window();
    (void)window.update(listControl());
    const std::string shown = clip(window.control(listControl()).text);
    // A known item is loaded and offered as Change. Unknown text is primed into a blank record and
    // offered as Insert.
    const int row = itemOf(shown);
    if (row)
        take(row);
    else
        primeNewItem(shown);
    if (manager().Run(askProcedure, row ? Request::Change : Request::Insert) != Response::Completed) return;
    // After a completed change, the combo's variable takes the item's shown field as it now reads
    // and is redisplayed. The items are reloaded in every completed case.
    if (row) {
        ui::Control& combo = window.control(listControl());
        if (combo.binding) combo.binding->set(shownText());
        window.display(listControl());
    }
    Reset(true);
}

Level FileDropComboClass::TakeEvent() {
    const ui::Event& e = manager().event();
    if (e.code == ui::EventCode::AlertKey && e.control == listControl() && e.key == ui::key::f2) {
        if (askProcedure) editShownItem();
        return Level::Notify;
    }
    ui::Control& combo = manager().window().control(listControl());
    // Remembers the bound value on selection, so that a cancelled insert can put it back.
    if (e.control == listControl() && e.code == ui::EventCode::Selected && combo.binding) kept_ = combo.binding->get();
    if (e.control != listControl() || e.code != ui::EventCode::Accepted) return FileDropClass::TakeEvent();
    Reset(false);
    const std::string typed = clip(combo.text);
    if (int row = itemOf(typed)) {
        take(row);
    } else if (askProcedure && !typed.empty() && !manager().window().acceptingAll()) {
        primeNewItem(typed);
        if (manager().Run(askProcedure, Request::Insert) == Response::Completed) {
            Reset(true);
        } else if (combo.binding) {  // the new value given up: the combo's value as it was
            combo.binding->set(kept_);
            manager().window().display(listControl());
            manager().window().select(listControl());
            // Answers Notify with the focus back on the combo, so that the person can correct the
            // value.
            return Level::Notify;
        }
    }
    // The accepted value becomes the one a later cancel returns to.
    if (combo.binding) kept_ = combo.binding->get();
    return Level::Benign;
}

}  // namespace krv
