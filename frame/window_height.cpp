/*
 * Sets the OPENMAX height. The list test runs first, so 16 rows returns false and 17 depends on
 * OPENMAX.
 */
#include "frame/window_height.h"

#include "platform/runtime/ui/window.h"
#include "records/globals.h"

namespace krv {

bool applyOpenMax(ui::Window& window) {
    if (GLO.OPENMAX != 1) return false;
    window.height = GLO.MAXHEIGHT;
    return true;
}

bool applyOpenMax(ui::Window& window, std::size_t listRows) {
    return listRows > longListRows && applyOpenMax(window);
}

}  // namespace krv
