/*
 * Maps each pass's percentage onto the share of the bar still left.
 */
#include "frame/reportout/run_progress.h"

#include <algorithm>

namespace krv {

int RunProgress::shown(int passPercent) {
    passPercent = std::clamp(passPercent, 0, 100);
    if (passPercent < passPercent_) passStart_ = shown_;
    passPercent_ = passPercent;
    // For example, a pass starting at 60 and reaching 25% shows 60 + 25*40/100 = 70.
    shown_ = std::max(shown_, passStart_ + passPercent * (100 - passStart_) / 100);
    return shown_;
}

}  // namespace krv
