#pragma once
// The pictures an image control shows in the browser: bmp, gif, jpg and png files, known by
// their first bytes, never by their names, so that nothing else is ever served as a picture.
#include <optional>
#include <string>
#include <string_view>

namespace krv::web {

// The picture's media type ("image/png") when `bytes` begin as one of the four kinds do.
std::optional<std::string> pictureType(std::string_view bytes);

// Reads the picture at the native `path` into `bytes`; its media type, or nothing when the
// file is missing, unreadable, larger than `largest` or no picture.
std::optional<std::string> readPicture(const std::string& path, std::string& bytes);
inline constexpr std::size_t largestPicture = 16 * 1024 * 1024;

}  // namespace krv::web
