/*
 * Draws a watermark into a one-page PDF in memory with cairo. Text is measured on a throwaway 1x1
 * surface; a picture uses its own size or the requested size, optionally fitted to keep its shape.
 * The page is then sized to the bounding box of that content turned by the angle, and the content
 * is drawn rotated about the page centre. collect gathers the PDF bytes, and any input or cairo
 * failure yields an empty vector with a message in error.
 */
#include "platform/kits/pdf/watermark_page.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/kits/pdf/page_image.h"
#include "platform/kits/pdf/pdf_text.h"
#include "platform/runtime/report/metafile/metafile_player.h"

namespace krv::pdf {

namespace {

// cairo's write callback: each chunk is appended to the vector passed as closure, and it always
// reports success.
cairo_status_t collect(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

void setColour(cairo_t* cr, std::int32_t colour, double alpha) {
    cairo_set_source_rgba(cr, (colour & 0xFF) / 255.0, ((colour >> 8) & 0xFF) / 255.0, ((colour >> 16) & 0xFF) / 255.0,
                          alpha);
}

// The size of a w by h box turned by angle degrees.
std::pair<double, double> turned(double w, double h, double angle) {
    // A 100 by 20 box at 90 degrees needs 20 by 100; at 45 degrees both sides are 120 times
    // 0.7071, about 84.9.
    double r = angle * M_PI / 180.0;
    double c = std::abs(std::cos(r)), s = std::abs(std::sin(r));
    return {w * c + h * s, w * s + h * c};
}

struct TextLook {
    std::string text;
    cairo_font_face_t* face;
    double size;
};

}  // namespace

std::vector<std::uint8_t> drawWatermarkPage(const PdfWatermarkInfo& w, std::string& error) {
    // Opacity is a percentage: 40 gives 0.4, while 0 or anything above 100 draws fully opaque.
    double alpha = w.opacity > 0 && w.opacity <= 100 ? w.opacity / 100.0 : 1.0;
    std::shared_ptr<PageImage> image;
    std::optional<TextLook> look;
    double width = 0, height = 0;
    if (w.type == 0) {
        std::optional<std::string> text = utf8FromWide(w.text, 256);
        std::optional<std::string> font = utf8FromWide(w.fontName, 64);
        if (!text || text->empty() || !font || !(w.fontSize > 0)) {
            error = "the watermark needs a text, a font and a size";
            return {};
        }
        // The font name may be empty (only the text is checked for that); it then falls back to
        // Arial.
        std::string family = metafile::substituteFace(font->empty() ? "Arial" : *font);
        look = TextLook{*text,
                        cairo_toy_font_face_create(family.c_str(), w.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                                                   w.fontWeight >= 600 ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL),
                        w.fontSize};
        cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cairo_t* cr = cairo_create(scratch);
        cairo_set_font_face(cr, look->face);
        cairo_set_font_size(cr, look->size);
        cairo_text_extents_t te;
        cairo_font_extents_t fe;
        cairo_text_extents(cr, look->text.c_str(), &te);
        cairo_font_extents(cr, &fe);
        cairo_destroy(cr);
        cairo_surface_destroy(scratch);
        // The advance plus the line width on each side leaves room for the outline stroke. Height
        // uses the font's ascent and descent, not the ink of this text. For example, an advance of
        // 200 with line width 2 gives 204.
        width = te.x_advance + w.lineWidth * 2;
        height = fe.ascent + fe.descent + w.lineWidth * 2;
    } else if (w.type == 1) {
        std::optional<std::filesystem::path> path = pathFromWide(w.fileName, 260);
        if (!path) {
            error = "the watermark needs a picture file";
            return {};
        }
        image = loadPageImage(*path, error);
        if (!image) return {};
        // A width or height of zero or below takes the picture's own size.
        width = w.width > 0 ? w.width : image->width();
        height = w.height > 0 ? w.height : image->height();
        if (w.keepAspect) {
            // The picture is fitted inside the box: a 400x300 picture in 200x200 scales by 0.5 to
            // 200x150.
            double scale = std::min(width / image->width(), height / image->height());
            width = image->width() * scale;
            height = image->height() * scale;
        }
    } else {
        error = "no such kind of watermark";
        return {};
    }
    auto [pageWidth, pageHeight] = turned(width, height, w.angle);
    std::vector<std::uint8_t> bytes;
    // Each side is at least one point, so a zero measure still makes a valid page.
    cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(collect, &bytes, std::max(pageWidth, 1.0),
                                                                   std::max(pageHeight, 1.0));
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, pageWidth / 2, pageHeight / 2);
    // The negative sign makes a positive angle turn the content counter-clockwise on the page,
    // since cairo's y axis points down.
    cairo_rotate(cr, -w.angle * M_PI / 180.0);
    if (look) {
        cairo_set_font_face(cr, look->face);
        cairo_set_font_size(cr, look->size);
        cairo_font_extents_t fe;
        cairo_font_extents(cr, &fe);
        // The baseline sits one ascent below the top of the box, inset by the line width.
        cairo_move_to(cr, -width / 2 + w.lineWidth, -height / 2 + w.lineWidth + fe.ascent);
        cairo_text_path(cr, look->text.c_str());
        setColour(cr, w.fillColour, alpha);
        // Mode 0 fills, 1 strokes and 2 does both; the preserving calls keep the path for the
        // stroke, and any other mode draws nothing.
        if (w.mode == 0 || w.mode == 2) cairo_fill_preserve(cr);
        if (w.mode == 1 || w.mode == 2) {
            setColour(cr, w.strokeColour, alpha);
            cairo_set_line_width(cr, w.lineWidth);
            cairo_stroke_preserve(cr);
        }
        cairo_new_path(cr);
        // The face made for this watermark is released here; no return lies between its creation
        // and this line.
        cairo_font_face_destroy(look->face);
    } else {
        cairo_translate(cr, -width / 2, -height / 2);
        // Maps the picture's own size onto width by height, with the origin at the box's corner.
        cairo_scale(cr, width / image->width(), height / image->height());
        // Drawing into a group and painting it with alpha applies the opacity to the picture as a
        // whole.
        cairo_push_group(cr);
        image->draw(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_destroy(cr);
    // Finishing flushes the remaining PDF bytes through collect; the status is read before the
    // surface is destroyed.
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = std::string("cannot draw the watermark: ") + cairo_status_to_string(status);
        return {};
    }
    return bytes;
}

}  // namespace krv::pdf
