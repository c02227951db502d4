/*
 * Loads the picture of an image control as top-to-bottom RGBA bytes: a name starting with "~" is
 * looked up among built-in pictures drawn in code, and any other name becomes a native path read
 * as a PNG through cairo. Before decoding, the PNG's declared width and height are checked against
 * the picture budget, so an oversized file is refused with a message. Cairo's premultiplied 32-bit
 * pixels are then unpacked into straight RGBA.
 */
#include "platform/runtime/report/report_image.h"

#include <cairo.h>

#include <fstream>
#include <span>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/picture_budget.h"

namespace krv::report {
namespace {

// The built-in picture shown for a missing photograph: a grey frame with a cross.
ImagePixels noPhoto() {
    // At 96 pixels a side the picture is one inch square at natural size; the zeroed buffer is
    // fully overwritten below.
    ImagePixels image{96, 96, {}};
    image.rgba.assign(static_cast<std::size_t>(image.width * image.height * 4), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            bool frame = x < 2 || y < 2 || x >= image.width - 2 || y >= image.height - 2;
            // The frame is a 2-pixel border and the cross is both diagonals: at y = 10 the cross
            // pixels are x = 10 and x = 96 - 1 - 10 = 85.
            bool cross = x == y || x == image.width - 1 - y;
            std::uint8_t shade = frame || cross ? 128 : 235;
            std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            pixel[0] = pixel[1] = pixel[2] = shade;
            pixel[3] = 255;
        }
    }
    return image;
}

bool builtIn(const std::string& name, ImagePixels& image) {
    // Only this name is known; any other "~" name makes loadImage fail with a message.
    if (name == noPhotoPicture) {
        image = noPhoto();
        return true;
    }
    return false;
}

// The size the PNG at `path` declares, checked against the picture budget before it is decoded.
bool pngWithinBudget(const std::string& path, std::string& error) {
    // 24 bytes cover the PNG signature and the header chunk's width and height; gcount passes only
    // the bytes actually read, so a short or unreadable file gives a shorter span.
    std::uint8_t head[24] = {};
    std::ifstream file(path, std::ios::binary);
    file.read(reinterpret_cast<char*>(head), sizeof head);
    const auto size = pngDeclaredSize(std::span<const std::uint8_t>(head, static_cast<std::size_t>(file.gcount())));
    if (!size) return true;   // no PNG: cairo says why it cannot be read
    // An empty result from pictureOverBudget means the size is within budget.
    error = pictureOverBudget(size->first, size->second);
    if (!error.empty()) error = "cannot read the picture " + path + ": " + error;
    return error.empty();
}

bool loadPng(const std::string& path, ImagePixels& image, std::string& error) {
    if (!pngWithinBudget(path, error)) return false;
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = "cannot read the picture " + path + ": " + cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    // Flush before reading the pixel data directly, as cairo requires.
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    // Rows may be padded past width * 4 bytes, so each row is addressed by the stride.
    int stride = cairo_image_surface_get_stride(surface);
    cairo_format_t format = cairo_image_surface_get_format(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    for (int y = 0; y < image.height; ++y) {
        // Cairo stores each pixel as one native-endian 32-bit word, so reading it as uint32 gives
        // ARGB whatever the byte order.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < image.width; ++x) {
            std::uint32_t argb = row[x];
            // Formats without alpha are treated as fully opaque.
            unsigned alpha = format == CAIRO_FORMAT_ARGB32 ? (argb >> 24) & 0xFF : 255;
            auto unpremultiply = [alpha](unsigned value) {
                // Undoes premultiplication with rounding: alpha 128 and stored 64 give (64 * 255 +
                // 64) / 128 = 128; alpha 0 gives 0.
                return static_cast<std::uint8_t>(alpha == 0 ? 0 : (value * 255 + alpha / 2) / alpha);
            };
            std::uint8_t* pixel = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            pixel[0] = unpremultiply((argb >> 16) & 0xFF);
            pixel[1] = unpremultiply((argb >> 8) & 0xFF);
            pixel[2] = unpremultiply(argb & 0xFF);
            pixel[3] = static_cast<std::uint8_t>(alpha);
        }
    }
    // The surface is destroyed on both the success and the failure path.
    cairo_surface_destroy(surface);
    return true;
}

}  // namespace

bool loadImage(const std::string& name, ImagePixels& image, std::string& error) {
    // Only a leading "~" selects the built-ins; everything else is handed to nativePath.
    if (!name.empty() && name.front() == '~') {
        if (builtIn(name, image)) return true;
        error = "no built-in picture " + name;
        return false;
    }
    return loadPng(nativePath(name), image, error);
}

}  // namespace krv::report
