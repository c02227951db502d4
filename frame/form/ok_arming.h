#pragma once
// OK armed by a lookup that needs a second step: the next OK only moves the focus to the
// control that finishes the step, instead of saving. Every form starts unarmed.
//
//     OkArming arming(window, {"?POL:CatTo", "?OK"});
//     arming.arm(1);                             // in the field handler that started the lookup
//     if (arming.takeOk()) return Level::Notify; // in the OK handler: the focus has moved
#include <string>
#include <vector>

#include "frame/form/declared_form.h"

namespace krv::form {

class OkArming {
public:
    // `targets`: the control the focus goes to for each arming value (1, 2, ...).
    OkArming(DeclaredForm& window, const std::vector<std::string>& targets);

    void arm(int value) { armed_ = value; }
    void disarm() { armed_ = 0; }
    int armed() const { return armed_; }
    // On OK: when armed, the focus goes to the armed target, the arming ends and the answer
    // is true (OK does nothing else).
    bool takeOk();

private:
    ui::Window& window_;
    std::vector<int> targets_;
    int armed_ = 0;
};

}  // namespace krv::form
