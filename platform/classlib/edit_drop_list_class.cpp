/*
 * Gives the drop list its items and, when format isn't blank, its layout on the editor's control.
 */
#include "platform/classlib/edit_drop_list_class.h"

#include "platform/runtime/ui/property.h"

namespace krv {

void EditDropListClass::prepare(ui::Window& window) {
    window.setProperty(control(), ui::prop::from, items);
    if (!format.empty()) window.setProperty(control(), ui::prop::format, format);
}

}  // namespace krv
