#pragma once
// A picture file for tests that store, load or print pictures: a PNG of one colour.
#include <cairo.h>

#include <filesystem>

namespace krv::test {

// Writes a `width` by `height` pixel PNG to `path`; false when it could not be written.
inline bool writeTestPng(const std::filesystem::path& path, int width, int height) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace krv::test
