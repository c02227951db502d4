// Plays a page file into a cairo context: texts as real text in the Liberation
// faces that stand in for the Windows ones, lines, rectangles, brushes, bitmaps.
#pragma once

#include <cairo.h>

#include <string>
#include <string_view>

#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_fonts.h"

namespace krv::metafile {

// Draws the page with one user unit of cr per point (1/72 inch) and the page's
// top-left corner at the user origin. The context's state is left as found. Pages
// played one after another keep their fonts in `fonts`; the form without makes its own.
void playMetafile(const Metafile& page, cairo_t* cr, PageFonts& fonts);
void playMetafile(const Metafile& page, cairo_t* cr);

// The installed family that draws a Windows face name ("Arial" → "Liberation Sans").
std::string substituteFace(std::string_view windowsFace);

}  // namespace krv::metafile
