/*
 * Keeps the visible desktop rectangle and a growing list of module names, each behind its own
 * mutex. Windows are clamped against a copy of the desktop; module handles are 1-based indices
 * into the list, which never shrinks.
 */
#include "platform/kits/winevent/desktop.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace krv {
namespace {

std::mutex desktopMutex;
ScreenRect desktopRect{0, 0, 1920, 1080};

std::mutex moduleMutex;
std::vector<std::string> moduleNames;  // handle n names moduleNames[n - 1]

// The new start of a span of `size` at `start` within [low, low + room).
long keepInside(long start, long size, long low, long room) {
    // The upper bound is applied first and the lower last, so the lower wins when the span is
    // wider than the room: start 1800, size 300 in 0 to 1920 gives 1620; size 2000 gives 0.
    return std::max(low, std::min(start, low + room - size));
}

}  // namespace

void setVisibleDesktop(const ScreenRect& desktop) {
    std::lock_guard lock(desktopMutex);
    desktopRect = desktop;
}

ScreenRect visibleDesktop() {
    std::lock_guard lock(desktopMutex);
    return desktopRect;
}

bool ds_VisibleOnDesktop(ScreenRect& window) {
    ScreenRect desktop = visibleDesktop();
    ScreenRect moved = window;
    moved.x = keepInside(window.x, window.width, desktop.x, desktop.width);
    moved.y = keepInside(window.y, window.height, desktop.y, desktop.height);
    bool changed = !(moved == window);
    window = moved;
    return changed;
}

std::uint32_t ds_GetHModule(std::string_view moduleName) {
    std::lock_guard lock(moduleMutex);
    auto found = std::find(moduleNames.begin(), moduleNames.end(), moduleName);
    if (found == moduleNames.end()) found = moduleNames.emplace(moduleNames.end(), moduleName);
    return static_cast<std::uint32_t>(found - moduleNames.begin() + 1);
}

std::string moduleNameOf(std::uint32_t handle) {
    std::lock_guard lock(moduleMutex);
    return handle >= 1 && handle <= moduleNames.size() ? moduleNames[handle - 1] : std::string();
}

}  // namespace krv
