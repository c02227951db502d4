/*
 * Gathers control numbers by use name with their prompts, or as a declared range, and switches
 * their disable or hide flags together, redisplaying the window afterwards.
 */
#include "frame/form/control_group.h"

#include <algorithm>

namespace krv::form {

ControlGroup::ControlGroup(DeclaredForm& window, const std::vector<std::string>& useNames) : window_(window.form()) {
    for (const std::string& useName : useNames) {
        controls_.push_back(window.control(useName));
        const std::string prompt = useName + ":Prompt";
        // Every control whose use name is this one plus ":Prompt" joins, so "?POL:POFrom" brings
        // "?POL:POFrom:Prompt".
        for (int n = 1; n <= window_.controlCount(); ++n)
            if (window_.control(n).useName == prompt) controls_.push_back(n);
    }
}

ControlGroup::ControlGroup(DeclaredForm& window, std::string_view first, std::string_view last)
    : window_(window.form()) {
    // Relies on declaration order numbering the controls consecutively; a first declared after
    // last yields no controls.
    for (int n = window.control(first); n <= window.control(last); ++n) controls_.push_back(n);
}

void ControlGroup::enable(bool enabled) {
    enabled_ = enabled;
    for (int control : controls_) window_.control(control).disable = !enabled;
    window_.display();
}

void ControlGroup::show(bool shown) {
    for (int control : controls_) window_.control(control).hide = !shown;
    window_.display();
}

bool ControlGroup::contains(int control) const {
    return std::find(controls_.begin(), controls_.end(), control) != controls_.end();
}

}  // namespace krv::form
