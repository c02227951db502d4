#include "frame/reportout/wmf_marker_parser.h"

#include <array>

#include "platform/runtime/data/dos_file.h"

namespace krv {

namespace {

constexpr std::uint32_t placeableKey = 0x9AC6CDD7;

std::uint32_t word32(const std::array<std::uint8_t, 22>& b, std::size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::int16_t signed16(const std::array<std::uint8_t, 22>& b, std::size_t at) {
    return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}
std::uint16_t unsigned16(const std::array<std::uint8_t, 22>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

std::int32_t WmfMarkerParser::WmfMarkerScan(std::string_view pageFile, std::int32_t, double& width, double& height,
                                            double& leftMargin, double& topMargin) {
    std::array<std::uint8_t, 22> header{};
    if (readBytes(pageFile, 0, header.data(), header.size()) != 0) return -1;
    if (word32(header, 0) != placeableKey) return -1;
    int left = signed16(header, 6), top = signed16(header, 8);
    int right = signed16(header, 10), bottom = signed16(header, 12);
    std::uint16_t unitsPerInch = unsigned16(header, 14);
    if (unitsPerInch == 0 || right <= left || bottom <= top) return -1;
    if (width == 0) width = (right - left) * 72.0 / unitsPerInch;
    if (height == 0) height = (bottom - top) * 72.0 / unitsPerInch;
    leftMargin = 0;
    topMargin = 0;
    return 0;
}

}  // namespace krv
