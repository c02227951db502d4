#include "platform/runtime/data/text_encoding.h"

#include <string_view>

#include "platform/runtime/core/windows1252.h"

namespace krv {

// Decodes UTF-8 into Windows-1252 bytes, one character at a time, until the field is full, then
// pads it with blanks.
bool fillFromUtf8(const unsigned char* utf8, std::size_t size, char* field, std::size_t width) {
    std::string_view text(reinterpret_cast<const char*>(utf8), size);
    std::size_t out = 0;
    std::size_t pos = 0;
    while (pos < size && out < width) field[out++] = static_cast<char>(windows1252::nextByte(text, pos));
    for (; out < width; ++out) field[out] = ' ';
    // Not cut when only blanks follow pos: "AB  " into width 2 returns true.
    return text.find_first_not_of(' ', pos) == std::string_view::npos;
}

}  // namespace krv
