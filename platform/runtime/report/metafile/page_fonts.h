// The fonts pages are played with, kept from one page to the next. A face made anew for
// each page would cost a font match and a fresh glyph cache every time; here each face is
// made once, and each scaled font gets one table of its glyphs (glyph_table.h). One
// owner draws with it at a time (a document, a preview); it is not shared between threads.
//
//     PageFonts fonts;                       // as long as the document
//     for (const Metafile& page : pages) playMetafile(page, cr, fonts);
#pragma once

#include <cairo.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/runtime/report/metafile/glyph_table.h"
#include "platform/runtime/report/metafile/metafile_types.h"

namespace krv::metafile {

class PageFonts {
public:
    PageFonts() = default;
    ~PageFonts();
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;

    // The face that draws the font's Windows face name, weight and slant.
    cairo_font_face_t* face(const Font& font);
    // The glyph table of a scaled font.
    GlyphTable& glyphs(cairo_scaled_font_t* font);

private:
    std::map<std::tuple<std::string, bool, bool>, cairo_font_face_t*> faces_;
    std::map<cairo_scaled_font_t*, std::unique_ptr<GlyphTable>> tables_;
};

}  // namespace krv::metafile
