// Windows-1252 text to UTF-8, for drawing page text.
#pragma once

#include <string>
#include <string_view>

namespace krv::metafile {

std::string windows1252ToUtf8(std::string_view text);

}  // namespace krv::metafile
