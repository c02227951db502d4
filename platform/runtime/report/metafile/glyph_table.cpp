/*
 * Caches one glyph per Windows-1252 byte for a scaled font and lays texts out from that cache.
 * glyph() fills an entry the first time a byte is asked for and marks it looked, even when it
 * fails, so no byte is ever asked of cairo twice. set() walks the text, places each usable glyph
 * at the sum of the advances before it, and collects UTF-8 text, one cluster per glyph and the
 * union of their ink boxes into the caller's GlyphRun.
 */
#include "platform/runtime/report/metafile/glyph_table.h"

#include <algorithm>
#include <cstring>

#include "platform/runtime/core/windows1252.h"

namespace krv::metafile {

// The table takes its own reference, released in the destructor, so the font stays valid as long
// as the table does.
GlyphTable::GlyphTable(cairo_scaled_font_t* font) : font_(cairo_scaled_font_reference(font)) {}

GlyphTable::~GlyphTable() { cairo_scaled_font_destroy(font_); }

const GlyphTable::Glyph& GlyphTable::glyph(unsigned char byte) {
    Glyph& entry = glyphs_[byte];
    if (entry.looked) return entry;
    // Marked before any lookup so a byte that fails stays unusable instead of being looked up
    // again.
    entry.looked = true;
    const std::string utf8 = windows1252::toUtf8(std::string_view(reinterpret_cast<const char*>(&byte), 1));
    // One Windows-1252 byte becomes at most 3 UTF-8 bytes, so this mostly rejects a byte that
    // converts to nothing.
    if (utf8.empty() || utf8.size() > sizeof entry.utf8) return entry;
    cairo_glyph_t* laid = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.data(), static_cast<int>(utf8.size()), &laid, &count,
                                         nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS) {
        return entry;
    }
    // Only a byte that lays out as exactly one glyph is usable; zero or several glyphs leave the
    // entry unusable, and the text then skips it.
    if (count == 1) {
        cairo_text_extents_t extents{};
        cairo_scaled_font_glyph_extents(font_, laid, 1, &extents);
        // glyph_extents reports errors through the font's status, so the status is checked before
        // the entry is trusted.
        if (cairo_scaled_font_status(font_) == CAIRO_STATUS_SUCCESS) {
            entry.usable = true;
            entry.index = laid[0].index;
            entry.advance = extents.x_advance;
            entry.left = extents.x_bearing;
            entry.top = extents.y_bearing;
            entry.width = extents.width;
            entry.height = extents.height;
            std::memcpy(entry.utf8, utf8.data(), utf8.size());
            entry.utf8Length = static_cast<int>(utf8.size());
        }
    }
    cairo_glyph_free(laid);
    return entry;
}

void GlyphTable::set(std::string_view text1252, GlyphRun& run) {
    run.clear();
    // find returns npos when there is no NUL, and min then keeps the whole text.
    text1252 = text1252.substr(0, std::min(text1252.size(), text1252.find('\0')));
    double x = 0;
    bool inked = false;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Blanks before the first character and after the last only take their room: a
    // picture's right-aligned number brings many, and the PDF does not need them drawn.
    const std::size_t first = std::min(text1252.find_first_not_of(' '), text1252.size());
    const std::size_t last = text1252.find_last_not_of(' ');
    for (std::size_t at = 0; at < text1252.size(); ++at) {
        const Glyph& g = glyph(static_cast<unsigned char>(text1252[at]));
        // A character the font cannot set adds no advance either, so what follows closes up.
        if (!g.usable) continue;
        if (at < first || at > last) {
            x += g.advance;
            continue;
        }
        run.glyphs.push_back({g.index, x, 0});
        run.clusters.push_back({g.utf8Length, 1});
        run.utf8.append(g.utf8, static_cast<std::size_t>(g.utf8Length));
        // As cairo measures ink: a glyph without width or height draws none.
        if (g.width != 0 && g.height != 0) {
            const double left = x + g.left, right = left + g.width;
            // The y values are relative to the baseline at 0, so top is usually negative.
            const double top = g.top, bottom = top + g.height;
            if (!inked) {
                minX = left, maxX = right, minY = top, maxY = bottom;
                inked = true;
            } else {
                minX = std::min(minX, left), maxX = std::max(maxX, right);
                minY = std::min(minY, top), maxY = std::max(maxY, bottom);
            }
        }
        x += g.advance;
    }
    // With no ink the extents stay zeroed from clear() and only the advance is set.
    if (inked) run.extents = {minX, minY, maxX - minX, maxY - minY, 0, 0};
    run.extents.x_advance = x;
}

}  // namespace krv::metafile
