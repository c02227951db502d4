#pragma once
// The toolbar: buttons of the window's toolbar that act for buttons of the window (Insert,
// Change, Delete, Select, Close...). Pressing one presses its target when the target can
// be pressed; a toolbar button follows its target's state when the window resets.
#include <map>

#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

class ToolbarClass : public WindowComponent {
public:
    virtual void Init(ui::Window& window);
    // `toolbarButton` presses `target`.
    void AddTarget(int toolbarButton, int target);

    Level TakeEvent() override;
    // Enables and shows each toolbar button as its target is.
    void Reset(bool force) override;
    void Kill() override;

private:
    ui::Window* window_ = nullptr;
    std::map<int, int> targets_;
};

}  // namespace krv
