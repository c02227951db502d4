/*
 * Turns a format's stored photograph height into thousandths of an inch, scales a picture to that
 * height, and checks typed heights.
 */
#include "reports/master/photograph_height.h"

#include <algorithm>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace {
constexpr int oneInch = 1000;
constexpr int smallest = 100;   // a tenth of an inch
}  // namespace

int photographHeight(std::string_view storedInches) {
    // "2.5" gives 2500. "0.04" gives 40, which is raised to 100. "25" gives 25000, which is held
    // at 10000. "-3" gives one inch.
    const Decimal inches = Decimal::fromText(clip(storedInches)) * Decimal(oneInch);
    const long long height = inches.rounded(0).toInteger();
    if (height <= 0) return oneInch;
    return static_cast<int>(std::clamp<long long>(height, smallest, photographInchesMax * oneInch));
}

PictureSize scaledToHeight(PictureSize natural, int height) {
    if (natural.height <= 0 || natural.height == height) return natural;
    const double ratio = static_cast<double>(natural.width) / natural.height;
    // For example, a 400 by 200 picture brought to height 1000 becomes 2000 by 1000.
    return {static_cast<int>(height * ratio + 0.5), height};
}

bool photographHeightAllowed(const Decimal& inches) {
    return inches.sign() >= 0 && inches <= Decimal(photographInchesMax);
}

}  // namespace krv
