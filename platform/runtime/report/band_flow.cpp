/*
 * Keeps one line of bands at a time: startPage resets it, and each place call either appends the
 * band to the current line or opens a new line beneath it.
 */
#include "platform/runtime/report/band_flow.h"

#include <algorithm>

namespace krv::report {

void BandFlow::startPage(const DetailArea& area) {
    area_ = area;
    lineTop_ = 0;
    lineHeight_ = 0;
    lineRight_ = 0;
    empty_ = true;
}

std::optional<BandPlace> BandFlow::place(int width, int height) {
    int bottom = area_.y + area_.height;
    bool narrow = width < area_.width;
    if (!empty_ && narrow && lineRight_ > 0 && lineRight_ + width <= area_.width) {
        if (lineTop_ + height > area_.height) return std::nullopt;
        BandPlace place{area_.x + lineRight_, area_.y + lineTop_, bottom};
        lineRight_ += width;
        lineHeight_ = std::max(lineHeight_, height);
        return place;
    }
    int top = empty_ ? 0 : lineTop_ + lineHeight_;
    // Only a page that already holds a band refuses one, so a 300-high band in a 200-high area
    // still gets top 0 and clips.
    if (top + height > area_.height && !empty_) return std::nullopt;
    BandPlace place{area_.x, area_.y + top, bottom};
    lineTop_ = top;
    lineHeight_ = height;
    lineRight_ = narrow ? width : area_.width;
    empty_ = false;
    return place;
}

}  // namespace krv::report
