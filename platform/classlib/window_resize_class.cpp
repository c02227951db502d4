/*
 * Lays a window's controls out again when its size changes. Init records the window's designed
 * size and each control's designed box, and SetStrategy picks an anchor per direction for a
 * control number. Resize then recomputes each recorded control from its designed box rather than
 * its current one, so repeated resizes never add up error. Controls without a strategy are left as
 * they are. TakeEvent and Reset both lead to Resize, and after Kill, Resize does nothing.
 */
#include "platform/classlib/window_resize_class.h"

#include <algorithm>

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/window.h"

namespace krv {
namespace {

// One direction of a control: its start and length for the window's new length.
void place(Anchor anchor, int start, int length, int designTotal, int total, int& newStart, int& newLength) {
    // change is the window's growth since design; for example, designed 400 wide and now 500 gives
    // 100, so a Move control at x 350 goes to 450.
    const int change = total - designTotal;
    newStart = start;
    newLength = length;
    switch (anchor) {
    case Anchor::Fixed: break;
    case Anchor::Move: newStart = start + change; break;
    // Clamped at zero so a shrinking window never gives a negative length: length 50 with change
    // -80 gives 0.
    case Anchor::Grow: newLength = std::max(0, length + change); break;
    case Anchor::Scale:
        // A zero designed length would divide by zero, so Scale then leaves the control as
        // designed. Integer division truncates: start 30, total 500, design 400 gives 37.
        if (designTotal > 0) {
            newStart = start * total / designTotal;
            newLength = length * total / designTotal;
        }
        break;
    }
}

}  // namespace

void WindowResizeClass::Init(ui::Window& window) {
    window_ = &window;
    designWidth_ = window.width;
    designHeight_ = window.height;
    design_.clear();
    // Controls are numbered from 1 to controlCount.
    for (int number = 1; number <= window.controlCount(); ++number) {
        const ui::Control& c = window.control(number);
        design_[number] = {c.x, c.y, c.width, c.height};
    }
}

void WindowResizeClass::SetStrategy(int control, Anchor horizontal, Anchor vertical) {
    strategies_[control] = {horizontal, vertical};
}

void WindowResizeClass::Resize() {
    if (!window_) return;
    for (const auto& [number, box] : design_) {
        auto s = strategies_.find(number);
        // Only controls present at Init have a designed box; a recorded number above the current
        // count is skipped.
        if (s == strategies_.end() || number > window_->controlCount()) continue;
        ui::Control& c = window_->control(number);
        place(s->second.horizontal, box.x, box.width, designWidth_, window_->width, c.x, c.width);
        place(s->second.vertical, box.y, box.height, designHeight_, window_->height, c.y, c.height);
    }
}

Level WindowResizeClass::TakeEvent() {
    // Only a Resized event lays out again; every event reports Benign.
    if (window_ && window_->event().code == ui::EventCode::Resized) Resize();
    return Level::Benign;
}

void WindowResizeClass::Reset(bool) { Resize(); }

void WindowResizeClass::Kill() {
    window_ = nullptr;
    design_.clear();
    strategies_.clear();
}

}  // namespace krv
