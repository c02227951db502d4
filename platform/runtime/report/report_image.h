// Pictures printed by image controls: PNG files, or built-in pictures named with a
// leading "~" ("~nophoto.gif"). Natural size is the picture's pixel size at 96 pixels
// per inch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace krv::report {

struct ImagePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, four bytes a pixel
};

inline constexpr int kImagePixelsPerInch = 96;

// The built-in picture shown for a photograph that is missing.
inline constexpr std::string_view noPhotoPicture = "~nophoto.gif";

// name is a path in the module's form or "~" and a built-in name. False with a
// message in error when the picture cannot be read.
bool loadImage(const std::string& name, ImagePixels& image, std::string& error);

}  // namespace krv::report
