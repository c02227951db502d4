// Draws a watermark (a text or a picture) as a one-page PDF whose page is just
// large enough to hold it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv::pdf {

// Returns an empty result with a message in error when the text or picture
// cannot be used.
std::vector<std::uint8_t> drawWatermarkPage(const PdfWatermarkInfo& watermark, std::string& error);

}  // namespace krv::pdf
