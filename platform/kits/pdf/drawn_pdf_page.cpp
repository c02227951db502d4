/*
 * Renders one page into a PDF held in memory. cairo's stream surface passes its output through
 * collect into a byte vector, draw paints on the context, and finishing the surface flushes the
 * last bytes before its status is read.
 */
#include "platform/kits/pdf/drawn_pdf_page.h"

#include <cairo-pdf.h>

namespace krv::pdf {

namespace {

cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    // Each chunk is appended in order and reported as a success.
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

std::vector<std::uint8_t> drawPdfPage(double width, double height, const std::function<void(cairo_t*)>& draw,
                                      const std::string& what, std::string& error) {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(collect, &bytes, width, height);
    cairo_t* cr = cairo_create(surface);
    draw(cr);
    cairo_destroy(cr);
    // The surface is finished before its status is read and before it is destroyed, so all output
    // has reached bytes and any write error shows in the status.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot draw " + what + ": " + cairo_status_to_string(status);
        // On failure, any partial bytes are discarded.
        return {};
    }
    return bytes;
}

}  // namespace krv::pdf
