// Draws what a visible signature shows: its picture, if any, beside its lines of
// text, as a one-page PDF the size of the signature's rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/pdf/page_image.h"

namespace krv::pdf {

// Lines are UTF-8; the font shrinks until they all fit. Returns an empty result with a
// message in error when the page cannot be drawn.
std::vector<std::uint8_t> drawSignatureAppearance(double width, double height, const std::vector<std::string>& lines,
                                                  const std::shared_ptr<PageImage>& picture, std::string& error);

}  // namespace krv::pdf
