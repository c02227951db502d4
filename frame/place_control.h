#pragma once
// Laying out a window's controls in code.
#include "platform/runtime/ui/window.h"

namespace krv {

// Puts `control` of `window` at (x, y) with the given size, in dialog units.
void placeControl(ui::Window& window, int control, int x, int y, int width, int height);

}  // namespace krv
