#pragma once
// The window-event kit: keeps windows on the visible desktop and names modules by handle.
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

// A rectangle in the units the window runtime positions windows in.
struct ScreenRect {
    long x = 0;
    long y = 0;
    long width = 0;
    long height = 0;
    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

// The visible desktop; 0, 0, 1920 by 1080 until set.
void setVisibleDesktop(const ScreenRect& desktop);
ScreenRect visibleDesktop();

// Moves `window` (its size kept) so that it lies on the visible desktop; a window larger
// than the desktop keeps its top left corner on it. Returns whether it moved.
bool ds_VisibleOnDesktop(ScreenRect& window);

// A handle standing for the named module (the same for the same name, never 0), and the
// name behind a handle (blank for an unknown one).
std::uint32_t ds_GetHModule(std::string_view moduleName);
std::string moduleNameOf(std::uint32_t handle);

}  // namespace krv
