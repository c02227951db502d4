#pragma once
// The Copy, Cut and Paste popup of entry fields, spin boxes and combo boxes, shown on a right
// click over the control that has the focus, with the caller's own items after a separator.
#include <string_view>

namespace krv::ui {
class Window;
}

namespace krv {

// -1 when the popup does not apply (no focus, the mouse is not over the focused control,
// nothing to offer) or was dismissed; 0 when it was handled (also for a focused control of
// another kind, on which nothing is shown); n >= 1 when the n-th extra item was chosen.
// `extraItems` are popup items separated by "|".
long EditPopup(ui::Window& window, std::string_view extraItems);

}  // namespace krv
