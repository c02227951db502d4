#pragma once
// A scripted user who also notes what one control of a window shows each time that window
// waits for input, so that a test can follow a text the window only displays.
#include <string>
#include <vector>

#include "tests/support/scripted_user.h"

namespace krv::test {

class WatchingUser : public ScriptedUser {
public:
    // Watches the control with the use name `control` in whichever window waits.
    explicit WatchingUser(std::string control) : control_(std::move(control)) {}

    void awaitInput(ui::Window& window) override {
        if (int number = window.number(control_)) {
            const std::string& text = window.control(number).text;
            if (seen_.empty() || seen_.back() != text) seen_.push_back(text);
        }
        caption_ = window.caption;
        ScriptedUser::awaitInput(window);
    }

    // The control's texts in the order shown, repeats left out.
    const std::vector<std::string>& seen() const { return seen_; }
    const std::string& lastCaption() const { return caption_; }

private:
    std::string control_;
    std::vector<std::string> seen_;
    std::string caption_;
};

}  // namespace krv::test
