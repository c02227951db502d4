#pragma once
// Puts the user's font on a window: the window itself and every one of its controls take
// the name, size, character set and style; the colour too unless it is -1, which leaves
// the colours the window was designed with. With `Disable` set nothing changes.
#include "platform/kits/font/any_font.h"

namespace krv::ui {
class Window;
}

namespace krv {

void applyAnyFont(ui::Window& window, const AnyFontSettings& settings);

}  // namespace krv
