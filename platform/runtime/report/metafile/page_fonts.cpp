/*
 * Caches one cairo toy face per face name, slant and bold flag, and one glyph table per scaled
 * font. PageFonts owns both until it is destroyed.
 */
#include "platform/runtime/report/metafile/page_fonts.h"

#include "platform/runtime/report/metafile/metafile_player.h"

namespace krv::metafile {

PageFonts::~PageFonts() {
    // Glyph tables go first because each holds a reference to its scaled font, which in turn uses
    // the faces released next.
    tables_.clear();
    for (auto& [key, face] : faces_) cairo_font_face_destroy(face);
}

cairo_font_face_t* PageFonts::face(const Font& font) {
    // Weight 700 gives bold, while 400 and 500 stay normal. The name is substituted only when a
    // face is first made.
    const bool bold = font.weight >= 600;
    auto key = std::make_tuple(font.face, font.italic, bold);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    cairo_font_face_t* made = cairo_toy_font_face_create(
        substituteFace(font.face).c_str(), font.italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
        bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    faces_.emplace(std::move(key), made);
    return made;
}

GlyphTable& PageFonts::glyphs(cairo_scaled_font_t* font) {
    std::unique_ptr<GlyphTable>& table = tables_[font];
    // The table holds a reference, so the address stays this font's while it is listed.
    if (!table) table = std::make_unique<GlyphTable>(font);
    return *table;
}

}  // namespace krv::metafile
