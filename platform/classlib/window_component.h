#pragma once
// A part of a window that its window manager drives: a browse, a drop list, the resizer,
// the toolbar. The manager hands it every event first and tells it to reset, to take the
// controls back into variables and to finish.
#include "platform/classlib/levels.h"

namespace krv {

class WindowComponent {
public:
    virtual ~WindowComponent() = default;
    // The window's current event; Level::Notify when the component consumed it.
    virtual Level TakeEvent() { return Level::Benign; }
    // Brings what the component shows up to date with its data (`force`: even unchanged).
    virtual void Reset(bool force) { (void)force; }
    // Takes the component's controls back into its variables.
    virtual void Update() {}
    // The window's event has been handled and the window is still open: the component
    // brings what depends on that event up to date (a button enabled by its list's rows).
    virtual void AfterEvent() {}
    // The window is closing.
    virtual void Kill() {}
};

}  // namespace krv
