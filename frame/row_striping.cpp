#include "frame/row_striping.h"

namespace krv {

RowColours RowStriping(std::size_t position) {
    RowColours colours;
    if (position % 2 == 0) colours.normalBackground = buttonFaceColour;
    return colours;
}

}  // namespace krv
