#pragma once
// The height the Item Master Listing prints photographs at, kept in a saved format as the
// text of a number of inches: blank or zero is one inch; anything outside a sane range is
// held to it, so that no stored text makes a picture vanish or fill pages.
#include <string_view>

#include "platform/runtime/core/decimal.h"

namespace krv {

inline constexpr int photographInchesMax = 10;   // the largest height, in inches

// The height in thousandths of an inch.
int photographHeight(std::string_view storedInches);

struct PictureSize {
    int width = 0, height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

// A picture of `natural` size brought to `height`, its width in proportion; one without
// height is left as it is.
PictureSize scaledToHeight(PictureSize natural, int height);

// A typed height the form takes: 0 (one inch) up to the largest.
bool photographHeightAllowed(const Decimal& inches);

}  // namespace krv
