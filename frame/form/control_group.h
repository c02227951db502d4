#pragma once
// Controls of a window enabled or shown as one, each with its prompt: a limit group that
// its check box switches, or everything a person may change on a form that only its owner
// may change.
//
//     ControlGroup items(window, {"?POL:POFrom", "?CALLLOOKUP", "?POL:POTo", "?CALLLOOKUP:2"});
//     items.enable(POL.SelectedPONumbers.get() != 0);
#include <string>
#include <vector>

#include "frame/form/declared_form.h"

namespace krv::form {

class ControlGroup {
public:
    ControlGroup(DeclaredForm& window, const std::vector<std::string>& useNames);
    // The controls declared from `first` to `last`, both included.
    ControlGroup(DeclaredForm& window, std::string_view first, std::string_view last);

    void enable(bool enabled);
    void show(bool shown);
    bool enabled() const { return enabled_; }
    bool contains(int control) const;

private:
    ui::Window& window_;
    std::vector<int> controls_;   // with their prompts
    bool enabled_ = true;
};

}  // namespace krv::form
