/*
 * Maps toolbar buttons to window controls. TakeEvent reposts an accepted toolbar button as an
 * accepted event on its target. Reset copies each target's enabled and visible state onto its
 * button, and Kill forgets both the window and the map.
 */
#include "platform/classlib/toolbar_class.h"

#include "platform/classlib/levels.h"
#include "platform/runtime/ui/window.h"

namespace krv {

void ToolbarClass::Init(ui::Window& window) { window_ = &window; }

void ToolbarClass::AddTarget(int toolbarButton, int target) { targets_[toolbarButton] = target; }

Level ToolbarClass::TakeEvent() {
    if (!window_) return Level::Benign;
    const ui::Event& e = window_->event();
    if (e.code != ui::EventCode::Accepted) return Level::Benign;
    auto target = targets_.find(e.control);
    if (target == targets_.end()) return Level::Benign;
    if (window_->isVisible(target->second) && window_->isEnabled(target->second))
        window_->post(ui::EventCode::Accepted, target->second);
    // A mapped button's event counts as handled even when its target is hidden or disabled and
    // nothing is posted.
    return Level::Notify;
}

void ToolbarClass::Reset(bool) {
    if (!window_) return;
    for (const auto& [button, target] : targets_) {
        window_->control(button).disable = !window_->isEnabled(target);
        window_->control(button).hide = !window_->isVisible(target);
    }
}

void ToolbarClass::Kill() {
    targets_.clear();
    window_ = nullptr;
}

}  // namespace krv
