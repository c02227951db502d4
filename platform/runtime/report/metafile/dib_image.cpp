/*
 * Turns a device-independent bitmap into a cairo RGB24 image surface in one pass. decodeDib reads
 * the info header and refuses anything outside its limits before it allocates: a side over 20000,
 * a picture the shared picture budget rejects, unsupported compression or bit depth, or pixel rows
 * that don't fit in the bytes given. It then copies each row into the surface, reading 24- and
 * 32-bit pixels directly and 1-, 4- and 8-bit pixels through the palette. decodeBmpFile only
 * checks and drops the 14-byte file header, then hands the rest to decodeDib.
 */
#include "platform/runtime/report/metafile/dib_image.h"

#include <cstdlib>

#include "platform/runtime/core/picture_budget.h"
#include "platform/runtime/report/metafile/little_endian.h"

namespace krv::metafile {

namespace {

constexpr int kMaxSide = 20000;

}  // namespace

// A negative height means the rows are stored top row first; a positive one means the bottom row
// comes first.
cairo_surface_t* decodeDib(std::span<const std::uint8_t> dib) {
    if (dib.size() < 40) return nullptr;
    std::uint32_t headerSize = get32(dib, 0);
    if (headerSize < 40 || headerSize > dib.size()) return nullptr;
    auto width = static_cast<std::int32_t>(get32(dib, 4));
    auto rawHeight = static_cast<std::int32_t>(get32(dib, 8));
    int bits = get16(dib, 14);
    std::uint32_t compression = get32(dib, 16);
    std::uint32_t coloursUsed = get32(dib, 32);
    if (width <= 0 || width > kMaxSide || rawHeight == 0 || rawHeight < -kMaxSide || rawHeight > kMaxSide) {
        return nullptr;
    }
    bool topDown = rawHeight < 0;
    int height = std::abs(rawHeight);
    // A non-empty answer from the budget check refuses the picture before any memory is taken for
    // it.
    if (!pictureOverBudget(width, height).empty()) return nullptr;
    if (compression != 0 && !(compression == 3 && (bits == 32 || bits == 16))) return nullptr;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return nullptr;

    // Only depths of 8 bits or less have a palette: coloursUsed entries, or 2^bits when it is 0 (8
    // bits gives 256 entries of 4 bytes each).
    std::size_t paletteEntries = bits <= 8 ? (coloursUsed ? coloursUsed : (1u << bits)) : 0;
    // With bitfield compression and the plain 40-byte header, three 4-byte masks sit between
    // header and pixels. They are skipped, not applied: pixels are still read as B, G, R bytes.
    std::size_t masks = compression == 3 && headerSize == 40 ? 12 : 0;
    std::size_t pixelsAt = headerSize + masks + paletteEntries * 4;
    // Rows are padded to whole 32-bit words. For example, 10 pixels at 4 bits is 40 bits, so (40 +
    // 31) / 32 = 2 words, which gives 8 bytes.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // Dividing the bytes left by the stride, rather than multiplying stride by height, keeps a
    // huge height from overflowing this test.
    if (pixelsAt > dib.size() || (dib.size() - pixelsAt) / stride < static_cast<std::size_t>(height)) {
        return nullptr;
    }
    std::span<const std::uint8_t> palette = dib.subspan(headerSize + masks, paletteEntries * 4);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // cairo requires a flush before writing the surface's memory directly and mark_dirty
    // afterwards.
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    int outStride = cairo_image_surface_get_stride(surface);
    for (int row = 0; row < height; ++row) {
        const std::uint8_t* in = dib.data() + pixelsAt + stride * static_cast<std::size_t>(topDown ? row : height - 1 - row);
        auto* target = reinterpret_cast<std::uint32_t*>(out + static_cast<std::size_t>(outStride) * row);
        for (int col = 0; col < width; ++col) {
            std::uint32_t b, g, r;
            if (bits >= 24) {
                const std::uint8_t* px = in + static_cast<std::size_t>(col) * (bits / 8);
                b = px[0];
                g = px[1];
                r = px[2];
            } else {
                int perByte = 8 / bits;
                std::uint8_t byte = in[col / perByte];
                // The leftmost pixel sits in a byte's high bits. At 4 bits, column 2 takes shift 4
                // (high nibble of in[1]) and column 3 takes shift 0 (low nibble).
                int shift = 8 - bits * (col % perByte + 1);
                std::size_t index = (byte >> shift) & ((1u << bits) - 1);
                // An index past the palette falls back to entry 0 rather than reading beyond the
                // palette.
                if (index >= paletteEntries) index = 0;
                b = palette[index * 4];
                g = palette[index * 4 + 1];
                r = palette[index * 4 + 2];
            }
            target[col] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

cairo_surface_t* decodeBmpFile(std::span<const std::uint8_t> file) {
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M') return nullptr;
    // The file header's own pixel offset is not used; decodeDib finds the pixels from the info
    // header.
    return decodeDib(file.subspan(14));
}

}  // namespace krv::metafile
