// Pictures placed on PDF pages (page files, PNG, JPEG, BMP): decoded, and drawn when they load.
#include <cairo.h>

#include <string>
#include <vector>

#include "platform/kits/pdf/page_image.h"
#include "tests/fuzz/fuzz_driver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto image = krv::pdf::decodePageImage(std::vector<std::uint8_t>(data, data + size), error);
    if (!image) return 0;
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 32, 32);
    cairo_t* cr = cairo_create(target);
    if (image->width() > 0 && image->height() > 0) cairo_scale(cr, 32 / image->width(), 32 / image->height());
    image->draw(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    return 0;
}
