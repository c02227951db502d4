/*
 * Moves the focus instead of saving when OK comes while a lookup's second step is armed.
 */
#include "frame/form/ok_arming.h"

namespace krv::form {

OkArming::OkArming(DeclaredForm& window, const std::vector<std::string>& targets) : window_(window.form()) {
    for (const std::string& target : targets) targets_.push_back(window.control(target));
}

bool OkArming::takeOk() {
    // An arming outside 1 to the target count is refused and kept, so a later OK still saves.
    if (armed_ <= 0 || armed_ > static_cast<int>(targets_.size())) return false;
    window_.select(targets_[armed_ - 1]);
    armed_ = 0;
    return true;
}

}  // namespace krv::form
