// The glyphs of the code page's 256 characters in one scaled font, each looked up once:
// a page's texts are set from the table instead of being laid out call by call, and the
// run it gives is what cairo's own layout of the text would give (one glyph per
// character, each placed at the advances of those before it, the same extents), except
// that blanks at either end take their room without a glyph.
//
//     GlyphTable table(cairo_get_scaled_font(cr));
//     GlyphRun run;
//     table.set("Total", run);      // run.glyphs from the origin, run.extents
//     cairo_show_text_glyphs(cr, run.utf8.data(), int(run.utf8.size()), run.glyphs.data(), ...);
#pragma once

#include <cairo.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace krv::metafile {

// One text set in a scaled font: its glyphs, its UTF-8 text with a cluster per glyph
// (so that the text can be extracted from a PDF again), and its extents.
struct GlyphRun {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string utf8;
    cairo_text_extents_t extents{};

    void moveBy(double x, double y) {
        for (cairo_glyph_t& glyph : glyphs) {
            glyph.x += x;
            glyph.y += y;
        }
    }
    // Adds `run`'s glyphs moved by (x, y), and their text, after this run's.
    void append(const GlyphRun& run, double x, double y) {
        for (const cairo_glyph_t& glyph : run.glyphs) glyphs.push_back({glyph.index, glyph.x + x, glyph.y + y});
        clusters.insert(clusters.end(), run.clusters.begin(), run.clusters.end());
        utf8 += run.utf8;
    }
    void clear() {
        glyphs.clear();
        clusters.clear();
        utf8.clear();
        extents = {};
    }
};

class GlyphTable {
public:
    // Keeps a reference to the font for its own life.
    explicit GlyphTable(cairo_scaled_font_t* font);
    ~GlyphTable();
    GlyphTable(const GlyphTable&) = delete;
    GlyphTable& operator=(const GlyphTable&) = delete;

    // Sets the Windows-1252 text (up to its first NUL, as cairo stops there) from the
    // origin into `run`, whose buffers are reused. A character the font cannot set gives
    // no glyph.
    void set(std::string_view text1252, GlyphRun& run);

private:
    struct Glyph {
        bool looked = false;
        bool usable = false;
        unsigned long index = 0;
        double advance = 0;
        double left = 0, top = 0, width = 0, height = 0;  // ink box from the origin; 0 wide: none
        char utf8[4] = {};
        int utf8Length = 0;
    };
    const Glyph& glyph(unsigned char byte);

    cairo_scaled_font_t* font_;
    std::array<Glyph, 256> glyphs_{};
};

}  // namespace krv::metafile
