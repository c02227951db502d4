#pragma once
// The first bytes of a PNG that declares a huge size in its header and holds nothing more: what
// a picture decoder must refuse before it allocates anything for the pixels.
#include <cstdint>
#include <vector>

namespace krv::test {

inline std::vector<std::uint8_t> pngHeaderDeclaring(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (std::uint32_t side : {width, height})
        for (int shift : {24, 16, 8, 0}) bytes.push_back(static_cast<std::uint8_t>(side >> shift));
    for (std::uint8_t rest : {8, 2, 0, 0, 0, 0, 0, 0, 0}) bytes.push_back(rest);   // 8-bit RGB, then the CRC
    return bytes;
}

}  // namespace krv::test
