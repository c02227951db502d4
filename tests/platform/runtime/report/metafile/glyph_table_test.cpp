/*
 * Checks that GlyphTable sets a Windows-1252 text into a GlyphRun that matches cairo's own layout
 * of the same text. For each case the test sets the text through the table, then converts the same
 * text, cut at its first NUL, to UTF-8 and lays it out at the origin with
 * cairo_scaled_font_text_to_glyphs. It compares the extents, each glyph index and each x position,
 * skipping the leading blanks that the table leaves undrawn. It then checks the run's UTF-8 and
 * its one-glyph clusters. One table and one run serve every case, so set must replace whatever the
 * run held before.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <string_view>

#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/report/metafile/glyph_table.h"

namespace krv::metafile {
namespace {

// A text set from the table lands where cairo's own layout of it puts each glyph, measures
// as cairo measures it, and carries its text for extraction; only the blanks at its ends
// are left undrawn, though they keep their room.
TEST(GlyphTable, SetsATextAsCairoLaysItOutLeavingOutOnlyTheBlanksAtItsEnds) {
    // The 8 by 8 surface only gives cairo a context to choose the font from; nothing is drawn on
    // it.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 139);
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    GlyphTable table(font);
    GlyphRun run;

    struct Case {
        std::string_view text;   // Windows-1252
        std::string_view drawn;  // what carries glyphs
    };
    using namespace std::string_view_literals;
    for (const Case& c :
         {Case{"Total", "Total"}, Case{"        12.5000", "12.5000"}, Case{"  two  words  ", "two  words"},
          Case{"Caf\xE9 \x80"
               "5 \x96 \xBD",
               "Caf\xE9 \x80"
               "5 \x96 \xBD"},
          Case{"cut\0off"sv, "cut"}, Case{"   ", ""}, Case{"", ""}}) {
        SCOPED_TRACE(std::string(c.text));
        table.set(c.text, run);

        // The expected layout covers the whole text, blanks included, so the run's extents must
        // keep the room of the blanks it trims; for "cut\0off" only "cut" counts.
        const std::string whole = windows1252::toUtf8(c.text.substr(0, c.text.find('\0')));
        cairo_glyph_t* laid = nullptr;
        int count = 0;
        ASSERT_EQ(cairo_scaled_font_text_to_glyphs(font, 0, 0, whole.data(), static_cast<int>(whole.size()), &laid,
                                                   &count, nullptr, nullptr, nullptr),
                  CAIRO_STATUS_SUCCESS);
        cairo_text_extents_t expected{};
        cairo_scaled_font_glyph_extents(font, laid, count, &expected);
        EXPECT_DOUBLE_EQ(run.extents.x_advance, expected.x_advance);
        EXPECT_DOUBLE_EQ(run.extents.x_bearing, expected.x_bearing);
        EXPECT_DOUBLE_EQ(run.extents.y_bearing, expected.y_bearing);
        EXPECT_DOUBLE_EQ(run.extents.width, expected.width);
        EXPECT_DOUBLE_EQ(run.extents.height, expected.height);

        // Position of the first drawn glyph in cairo's layout, counting one laid glyph per byte of
        // text: for "        12.5000" find returns 8, so run glyph 0 is compared with laid[8].
        const std::size_t leading = c.drawn.empty() ? 0 : c.text.find(c.drawn);
        ASSERT_EQ(run.glyphs.size(), c.drawn.size());
        for (std::size_t g = 0; g < run.glyphs.size(); ++g) {
            EXPECT_EQ(run.glyphs[g].index, laid[leading + g].index) << "glyph " << g;
            EXPECT_DOUBLE_EQ(run.glyphs[g].x, laid[leading + g].x) << "glyph " << g;
            EXPECT_EQ(run.glyphs[g].y, 0);
        }
        cairo_glyph_free(laid);
        EXPECT_EQ(run.utf8, windows1252::toUtf8(c.drawn));
        ASSERT_EQ(run.clusters.size(), run.glyphs.size());
        int bytes = 0;
        for (const cairo_text_cluster_t& cluster : run.clusters) {
            // Each drawn glyph is its own cluster, and the byte counts must add up to the UTF-8
            // length, where a character such as é takes two bytes and € three.
            EXPECT_EQ(cluster.num_glyphs, 1);
            bytes += cluster.num_bytes;
        }
        EXPECT_EQ(bytes, static_cast<int>(run.utf8.size()));
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace krv::metafile
