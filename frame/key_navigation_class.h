#pragma once
// Keyboard navigation in a form: Enter and the arrow keys move between controls as Tab and
// Shift+Tab do, by the type of each control. The form excludes the controls on which the keys
// keep their ordinary meaning, calls Init at the end of its window manager's Init and hands
// every event to TakeEvent first.
#include <cstdint>
#include <memory>

#include "platform/runtime/core/queue.h"

namespace krv::ui {
class Window;
}

namespace krv {

// Runtime property set on a multi-line text control whose arrows move between controls.
inline constexpr int navigateTextProperty = 31238;

struct ExcludedControlRow {
    std::int16_t CONTROL = 0;
};

struct NextTabStopRow {
    std::int16_t CT = 0;
    std::int16_t NEXTCT = 0;
};

class KeyNavigationClass {
public:
    KeyNavigationClass();
    virtual ~KeyNavigationClass();
    KeyNavigationClass(const KeyNavigationClass&) = delete;
    KeyNavigationClass& operator=(const KeyNavigationClass&) = delete;

    // Alerts the navigation keys on every control of `window` that is not excluded.
    // `flag` 0 also lets Left and Right move out of lists.
    virtual void Init(ui::Window& window, int flag);
    // 1 when the window's current event was a navigation key that this object handled.
    virtual std::uint8_t TakeEvent();

    void AddExcludedControl(int control);
    void SendKey(int key);

    std::unique_ptr<BasicQueue<ExcludedControlRow>> EXCLUDEDCONTROL;
    std::unique_ptr<BasicQueue<NextTabStopRow>> NEXTTABSTOPCONTROLQ;
    std::uint8_t INITED = 0;

private:
    bool excluded(int control);

    ui::Window* window_ = nullptr;
};

}  // namespace krv
