// Texts cut to the capacity of the field they go into, as the writer's fields hold them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

// Leading spaces removed, trailing blanks clipped, at most `capacity` characters.
inline std::string trimmedText(std::string_view text, std::size_t capacity) {
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return {};
    return clip(text.substr(start)).substr(0, capacity);
}

// Trailing blanks clipped, at most `capacity` characters.
inline std::string clippedText(std::string_view text, std::size_t capacity) {
    return clip(text).substr(0, capacity);
}

}  // namespace krv
