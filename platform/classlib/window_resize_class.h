#pragma once
// The resizer: when the window's size changes, each control follows it by its own strategy,
// one for each direction, measured from the window's designed size:
//   Fixed  keeps its place and size (the default);
//   Move   keeps its distance from the right (bottom) edge;
//   Grow   keeps both distances, so it grows and shrinks with the window;
//   Scale  keeps its place and size in proportion to the window.
//
//     resizer.Init(window);
//     resizer.SetStrategy(list, Anchor::Fixed, Anchor::Grow);
//     resizer.SetStrategy(closeButton, Anchor::Move, Anchor::Move);
//     manager.addItem(resizer);
#include <map>

#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

enum class Anchor { Fixed, Move, Grow, Scale };

class WindowResizeClass : public WindowComponent {
public:
    // Takes the window's size and its controls' places as designed.
    virtual void Init(ui::Window& window);
    void SetStrategy(int control, Anchor horizontal, Anchor vertical);

    // Lays the controls out for the window's current size.
    virtual void Resize();

    Level TakeEvent() override;          // lays out again on Resized
    void Reset(bool force) override;   // lays out again (after a program changed the size)
    void Kill() override;

private:
    struct Box {
        int x, y, width, height;
    };
    struct Strategy {
        Anchor horizontal = Anchor::Fixed;
        Anchor vertical = Anchor::Fixed;
    };

    ui::Window* window_ = nullptr;
    int designWidth_ = 0;
    int designHeight_ = 0;
    std::map<int, Box> design_;
    std::map<int, Strategy> strategies_;
};

}  // namespace krv
