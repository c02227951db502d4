/*
 * Rasterises a parsed page with cairo. renderPage sizes an RGB image to the page at the given dots
 * per inch, paints it white, scales points to pixels and plays the page into it. renderPagePng
 * encodes that image as PNG in memory and writes the bytes to disk atomically.
 */
#include "platform/runtime/report/metafile/page_png.h"

#include <cmath>
#include <vector>

#include "platform/runtime/report/metafile/file_output.h"
#include "platform/runtime/report/metafile/metafile_player.h"

namespace krv::metafile {

namespace {

// The largest number of pixels allowed on either side.
constexpr double kMaxPixels = 30000;

// cairo calls this with each chunk of PNG output; appending each chunk to the vector given as
// closure gathers the whole file.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

cairo_surface_t* renderPage(const Metafile& page, double dpi, std::string& error) {
    // Example: an 8.5 by 11 inch page at 150 dpi gives 1275 by 1650 pixels, and fractions round
    // up.
    double width = std::ceil(page.widthInches() * dpi);
    double height = std::ceil(page.heightInches() * dpi);
    // !(dpi > 0) also refuses NaN, which a plain dpi <= 0 test would let through.
    if (!(dpi > 0) || width < 1 || height < 1 || width > kMaxPixels || height > kMaxPixels) {
        error = "cannot render a page of that size at " + std::to_string(dpi) + " dots per inch";
        return nullptr;
    }
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width), static_cast<int>(height));
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // playMetafile draws one unit per point, so scaling by dpi/72 maps points to pixels.
    cairo_scale(cr, dpi / 72.0, dpi / 72.0);
    playMetafile(page, cr);
    // Errors inside the player show up as the context's status, which is read before the context
    // is destroyed.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot render the page: ") + cairo_status_to_string(status);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    cairo_surface_flush(surface);
    // The caller owns the returned surface and must destroy it.
    return surface;
}

bool renderPagePng(const Metafile& page, double dpi, const std::filesystem::path& png, std::string& error) {
    cairo_surface_t* surface = renderPage(page, dpi, error);
    if (!surface) return false;
    std::vector<std::uint8_t> bytes;
    cairo_status_t status = cairo_surface_write_to_png_stream(surface, collect, &bytes);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot encode the page: ") + cairo_status_to_string(status);
        return false;
    }
    // The PNG is built entirely in memory first, so a failed encode leaves no file behind.
    return writeFileAtomically(png, bytes, error);
}

}  // namespace krv::metafile
