// Little-endian byte packing used by the metafile writer and reader.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace krv::metafile {

// Low byte first: 0x1234 is pushed as 0x34, 0x12.
inline void put16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

inline std::uint16_t get16(std::span<const std::uint8_t> in, std::size_t at) {
    // The caller must ensure at + 1 is within the span.
    return static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
}

inline std::int16_t getSigned16(std::span<const std::uint8_t> in, std::size_t at) {
    // The two bytes are read as two's complement: 0xFFFF gives -1.
    return static_cast<std::int16_t>(get16(in, at));
}

inline std::uint32_t get32(std::span<const std::uint8_t> in, std::size_t at) {
    // Two little-endian halves: bytes 01 02 03 04 give 0x04030201.
    return get16(in, at) | (static_cast<std::uint32_t>(get16(in, at + 2)) << 16);
}

}  // namespace krv::metafile
