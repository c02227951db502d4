#pragma once
// A scripted user who lets the test look at each window while it waits for input: the probe
// sees the window as the person would, before the next step is taken.
#include <functional>
#include <utility>

#include "tests/support/scripted_user.h"

namespace krv::test {

class ProbingUser : public ScriptedUser {
public:
    using Probe = std::function<void(ui::Window&)>;

    void probe(Probe probe) { probe_ = std::move(probe); }

    void awaitInput(ui::Window& window) override {
        if (probe_) probe_(window);
        ScriptedUser::awaitInput(window);
    }

private:
    Probe probe_;
};

// The control with `useName` of `window`.
inline ui::Control& controlOf(ui::Window& window, std::string_view useName) {
    return window.control(window.number(useName));
}

}  // namespace krv::test
