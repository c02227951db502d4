/*
 * Renders the visible part of a signature into a one-page PDF through cairo. The drawing callback
 * takes the box minus a 2-point margin and splits it into a picture area on the left and a text
 * area on the right. drawPicture fits the picture into its area without distortion. drawLines
 * picks one font size for all lines, so that they fit both the height and the widest line.
 */
#include "platform/kits/pdf/signature_appearance.h"

#include <algorithm>

#include "platform/kits/pdf/drawn_pdf_page.h"

#include "platform/runtime/report/metafile/metafile_player.h"

namespace krv::pdf {

namespace {

constexpr double largestFontSize = 10;
constexpr double lineSpacing = 1.2;
constexpr double margin = 2;

// Draws the picture as large as it fits in the box, keeping its proportions.
void drawPicture(cairo_t* cr, const PageImage& picture, double x, double y, double width, double height) {
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0 || height <= 0) return;
    // Example: a 200 by 100 picture in an 80 by 60 area gives scale 0.4. The picture is drawn 80
    // by 40 and shifted 10 down to centre it.
    double scale = std::min(width / picture.width(), height / picture.height());
    cairo_save(cr);
    cairo_translate(cr, x + (width - picture.width() * scale) / 2, y + (height - picture.height() * scale) / 2);
    cairo_scale(cr, scale, scale);
    picture.draw(cr);
    cairo_restore(cr);
}

void drawLines(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double width, double height) {
    if (lines.empty() || width <= 0 || height <= 0) return;
    std::string family = metafile::substituteFace("Arial");
    cairo_select_font_face(cr, family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // The height caps the size first: 3 lines in 36 points give 36 / 3.6 = 10. The width check
    // below may shrink it further.
    double size = std::min(largestFontSize, height / (static_cast<double>(lines.size()) * lineSpacing));
    cairo_set_font_size(cr, size);
    double widest = 0;
    for (const std::string& line : lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        widest = std::max(widest, extents.x_advance);
    }
    // Scaling by width / widest makes the widest line as wide as the area, since text advances
    // grow with the font size.
    if (widest > width) size *= width / widest;
    cairo_set_font_size(cr, size);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The first baseline sits one ascent below the top, so the first line stays inside the area.
    double baseline = y + font.ascent;
    for (const std::string& line : lines) {
        cairo_move_to(cr, x, baseline);
        cairo_show_text(cr, line.c_str());
        baseline += size * lineSpacing;
    }
}

}  // namespace

std::vector<std::uint8_t> drawSignatureAppearance(double width, double height, const std::vector<std::string>& lines,
                                                  const std::shared_ptr<PageImage>& picture, std::string& error) {
    return drawPdfPage(
        width, height,
        [&](cairo_t* cr) {
            double innerWidth = width - 2 * margin, innerHeight = height - 2 * margin;
            // The picture takes the left part beside the texts, or the whole box without them.
            double pictureWidth = !picture ? 0 : lines.empty() ? innerWidth : std::min(innerHeight, innerWidth * 0.4);
            if (picture) drawPicture(cr, *picture, margin, margin, pictureWidth, innerHeight);
            double textLeft = margin + (pictureWidth > 0 ? pictureWidth + margin : 0);
            drawLines(cr, lines, textLeft, margin, width - margin - textLeft, innerHeight);
        },
        "the signature", error);
}

}  // namespace krv::pdf
