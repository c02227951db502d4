/*
 * Sets a control's position and size fields directly, in one call, taking the values as given.
 */
#include "frame/place_control.h"

namespace krv {

void placeControl(ui::Window& window, int control, int x, int y, int width, int height) {
    ui::Control& c = window.control(control);
    c.x = x;
    c.y = y;
    c.width = width;
    c.height = height;
}

}  // namespace krv
