#pragma once
// Striped list rows: odd rows keep the default background, even rows take the system's
// button-face colour; the other colours stay default. A declared list computes them from
// the row's position whenever the list reads a row's colours.
#include <cstddef>
#include <cstdint>
#include <string>

namespace krv {

inline constexpr std::int32_t defaultColour = -1;
inline constexpr std::int32_t buttonFaceColour = static_cast<std::int32_t>(0x8000000F);

struct RowColours {
    std::int32_t normalForeground = defaultColour;
    std::int32_t normalBackground = defaultColour;
    std::int32_t selectedForeground = defaultColour;
    std::int32_t selectedBackground = defaultColour;
    friend bool operator==(const RowColours&, const RowColours&) = default;
};

// The colours of the row at 1-based `position` in the list.
RowColours RowStriping(std::size_t position);

// Colour `colour` (1 normal foreground, 2 normal background, 3 selected foreground, 4
// selected background) of the row at `position`, as a list field's text.
std::string stripeColourText(std::size_t position, std::size_t colour);

}  // namespace krv
