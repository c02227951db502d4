/*
 * Derives a row's colours from its 1-based position alone, so a list stores no colours.
 */
#include "frame/row_striping.h"

namespace krv {

RowColours RowStriping(std::size_t position) {
    RowColours colours;
    if (position % 2 == 0) colours.normalBackground = buttonFaceColour;
    return colours;
}

std::string stripeColourText(std::size_t position, std::size_t colour) {
    const RowColours colours = RowStriping(position);
    switch (colour) {
    case 1: return std::to_string(colours.normalForeground);
    case 2: return std::to_string(colours.normalBackground);
    case 3: return std::to_string(colours.selectedForeground);
    // Any colour number other than 1 to 3, including 0, gives the selected background.
    default: return std::to_string(colours.selectedBackground);
    }
}

}  // namespace krv
