// Device-independent bitmaps (and BMP files) into cairo image surfaces.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

namespace krv::metafile {

// Decodes a bitmap that starts with its info header (uncompressed, 1, 4, 8, 24
// or 32 bits per pixel). Returns a new surface the caller destroys, or nullptr
// when the bitmap is damaged or of an unsupported kind.
cairo_surface_t* decodeDib(std::span<const std::uint8_t> dib);

// The same for a BMP file (file header, then the bitmap).
cairo_surface_t* decodeBmpFile(std::span<const std::uint8_t> file);

}  // namespace krv::metafile
