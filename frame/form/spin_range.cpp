/*
 * Sets a spin control's low and high limits, then redisplays it so the new range shows.
 */
#include "frame/form/spin_range.h"

#include "platform/runtime/ui/window.h"

namespace krv::form {

void setSpinRange(ui::Window& window, int spin, long low, long high) {
    window.control(spin).rangeLow = low;
    window.control(spin).rangeHigh = high;
    window.display(spin);
}

}  // namespace krv::form
