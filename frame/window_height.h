#pragma once
// Windows with a list open at the host's tall height when it asks for that (OPENMAX 1).
#include <cstddef>

namespace krv::ui {
class Window;
}

namespace krv {

// Rows a list must exceed before the windows that test it grow.
inline constexpr std::size_t longListRows = 16;

// Sets the window's height to MAXHEIGHT when OPENMAX is 1 and, for the windows that test
// their list first (`listRows` given), the list holds more than 16 rows. True when the
// height changed, so that the caller's resizer lays the window out again.
bool applyOpenMax(ui::Window& window);
bool applyOpenMax(ui::Window& window, std::size_t listRows);

}  // namespace krv
