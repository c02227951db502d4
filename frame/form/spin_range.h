#pragma once
// The range a spin field takes while its window is open, set when the window opens (the
// periods of the fiscal year chosen, say); OK refuses a typed number outside it.
//
//     setSpinRange(form(), control("?POL:RefFrom"), 1, periodsOfYear);
namespace krv::ui {
class Window;
}

namespace krv::form {

void setSpinRange(ui::Window& window, int spin, long low, long high);

}  // namespace krv::form
