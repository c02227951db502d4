/*
 * Renders pages built with MetafileWriter through the metafile player, then checks pixels, text
 * clipping, survival of damaged bytes, font-face mapping and PNG output. RenderedPage parses the
 * writer's finished bytes, renders them at 100 dots per inch and owns the resulting cairo image
 * surface until it is destroyed. Tests then sample single pixels or count the non-white pixels in
 * a rectangle given in logical units. Every page is built in the order beginPage, object
 * selection, drawing calls, then finish.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_player.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/metafile/page_png.h"

namespace krv::metafile {
namespace {

// Renders at 100 dots per inch, so one pixel is ten logical units.
class RenderedPage {
public:
    // Parses the finished bytes into page_, which is kept as a member, and renders that page at
    // 100 dots per inch into surface_.
    explicit RenderedPage(MetafileWriter& writer) {
        std::string error;
        EXPECT_TRUE(parseMetafile(writer.finish(), page_, error)) << error;
        surface_ = renderPage(page_, 100, error);
        EXPECT_NE(surface_, nullptr) << error;
    }
    ~RenderedPage() { cairo_surface_destroy(surface_); }

    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    // Rows are stepped by the surface stride rather than by the width, because cairo may pad each
    // row; the mask drops the top byte and leaves 0xRRGGBB.
    std::uint32_t pixel(int x, int y) const {
        auto* row = cairo_image_surface_get_data(surface_) + y * cairo_image_surface_get_stride(surface_);
        return reinterpret_cast<std::uint32_t*>(row)[x] & 0xFFFFFF;
    }
    // Pixels in the area (logical units) that are not white.
    int inked(const Rect& r) const {
        // Logical bounds become pixels by dividing by ten, with the end bounds excluded, so {2000,
        // 1000, 4000, 1250} covers columns 200 to 399 and rows 100 to 124.
        int count = 0;
        for (int y = r.top / 10; y < r.bottom / 10; ++y)
            for (int x = r.left / 10; x < r.right / 10; ++x) count += pixel(x, y) != 0xFFFFFF;
        return count;
    }

private:
    Metafile page_;
    cairo_surface_t* surface_ = nullptr;
};

// In landscape, letter paper at 100 dpi gives an image 1100 wide and 850 high, and pixel (150,150)
// is logical (1500,1500), inside the red rectangle.
TEST(MetafilePlayer, DrawsShapesAndBitmapsWhereThePageSaysAtTheGivenResolution) {
    MetafileWriter writer;
    writer.beginPage(8500, 11000, Orientation::Landscape);
    writer.useBrush({.colour = {255, 0, 0}});
    writer.usePen({.style = PenStyle::Null});
    // With the null pen the rectangle has no outline, so its inside is pure brush red.
    writer.rectangle({1000, 1000, 2000, 2000});
    writer.usePen({.width = 40, .colour = {0, 0, 255}});
    // The 40-unit blue line at y=500 spans logical 480 to 520, which is pixel rows 48 to 52, so
    // row 50 is blue and row 60 is white.
    writer.line(3000, 500, 6000, 500);
    // Four bytes per pixel: byte 1 (green) and byte 3 (alpha) are set to 255 and the rest stay 0,
    // so each pixel is opaque green.
    std::vector<std::uint8_t> green(2 * 2 * 4);
    for (std::size_t i = 0; i < green.size(); i += 4) {
        green[i + 1] = 255;
        green[i + 3] = 255;
    }
    EXPECT_TRUE(writer.bitmap({7000, 7000, 8000, 8000}, 2, 2, green));
    // A 3 by 3 bitmap needs 36 bytes but green holds only 16, so the writer refuses it.
    EXPECT_FALSE(writer.bitmap({0, 0, 8000, 8000}, 3, 3, green)) << "too few pixels for 3 by 3";
    RenderedPage rendered(writer);

    EXPECT_EQ(rendered.width(), 1100);
    EXPECT_EQ(rendered.height(), 850);
    EXPECT_EQ(rendered.pixel(150, 150), 0xFF0000u);
    EXPECT_EQ(rendered.pixel(250, 150), 0xFFFFFFu);
    EXPECT_EQ(rendered.pixel(450, 50), 0x0000FFu);
    EXPECT_EQ(rendered.pixel(450, 60), 0xFFFFFFu);
    EXPECT_EQ(rendered.pixel(750, 750), 0x00FF00u);
}

// With right alignment x=4000 is where the text ends, so ink appears only to its left; the second
// text is clipped to a 300-unit square, so nothing appears to its right.
TEST(MetafilePlayer, TextHonoursAlignmentAndItsClipRectangle) {
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.useFont({.face = "Arial", .height = 200});
    writer.setBackgroundMode(BackgroundMode::Transparent);
    writer.setTextAlign(TextAlign::Right);
    writer.textOut(4000, 1000, "Right aligned");
    writer.setTextAlign(TextAlign::Left);
    writer.textOut(1000, 3000, "Clipped away mostly", Rect{1000, 3000, 1300, 3300});
    RenderedPage rendered(writer);

    EXPECT_GT(rendered.inked({2000, 1000, 4000, 1250}), 100);  // ends at x = 4000
    EXPECT_EQ(rendered.inked({4000, 900, 6000, 1300}), 0);
    EXPECT_GT(rendered.inked({1000, 3000, 1300, 3300}), 10);
    EXPECT_EQ(rendered.inked({1300, 2900, 4000, 3400}), 0);
}

// A clip rectangle cuts the text wherever its ink crosses it, on any side, and a text whose
// ink lies inside its clip looks exactly as it would unclipped.
TEST(MetafilePlayer, AClipCutsTextOnEverySideAndATextInsideItIsDrawnWhole) {
    // cutAway is where the clip must remove all ink; an empty rectangle marks the case where
    // clipping must change nothing at all.
    struct Case {
        const char* name;
        std::uint16_t align;
        int x;
        Rect clip;
        Rect cutAway;   // no ink may be here
    };
    const Rect line{500, 2800, 5000, 3400};
    for (const Case& c : {Case{"right side", TextAlign::Left, 1000, {1000, 2800, 1300, 3400}, {1300, 2800, 5000, 3400}},
                          Case{"left side", TextAlign::Right, 4000, {3700, 2800, 4000, 3400}, {500, 2800, 3700, 3400}},
                          Case{"bottom", TextAlign::Left, 1000, {1000, 2800, 5000, 3100}, {500, 3100, 5000, 3400}},
                          Case{"top", TextAlign::Left, 1000, {1000, 3100, 5000, 3400}, {500, 2800, 5000, 3100}},
                          Case{"none: the ink fits", TextAlign::Left, 1000, line, {}}}) {
        SCOPED_TRACE(c.name);
        // Builds the same text with or without the clip, so the two renders differ only by the
        // clip; the text spans y 3000 to 3200, which crosses the 3100 line used by the top and
        // bottom cases.
        auto page = [&](bool clipped) {
            auto writer = std::make_unique<MetafileWriter>();
            writer->beginPage(8500, 11000);
            writer->useFont({.face = "Arial", .height = 200});
            writer->setBackgroundMode(BackgroundMode::Transparent);
            writer->setTextAlign(c.align);
            if (clipped) {
                writer->textOut(c.x, 3000, "Quantity gj", c.clip);
            } else {
                writer->textOut(c.x, 3000, "Quantity gj");
            }
            return writer;
        };
        auto clippedWriter = page(true);
        auto wholeWriter = page(false);
        RenderedPage clipped(*clippedWriter);
        RenderedPage whole(*wholeWriter);
        EXPECT_GT(clipped.inked(c.clip), 10);
        // A cutAway with no width is the unclipped case, and then every pixel of the line band
        // must match the unclipped page exactly.
        if (c.cutAway.right > c.cutAway.left) {
            EXPECT_EQ(clipped.inked(c.cutAway), 0);
            EXPECT_GT(whole.inked(c.cutAway), 0);   // the text does reach there
        } else {
            for (int y = line.top / 10; y < line.bottom / 10; ++y)
                for (int x = line.left / 10; x < line.right / 10; ++x) ASSERT_EQ(clipped.pixel(x, y), whole.pixel(x, y));
        }
    }
}

// Writes one record of each kind, then sets each byte past the 40 bytes of placeable and standard
// headers to each of three values; each damaged page must either be refused with a message or
// render to a surface.
TEST(MetafilePlayer, DamagedRecordsAreRefusedOrPlayedWithoutReadingPastThem) {
    MetafileWriter writer;
    writer.beginPage(1000, 1000);
    writer.useFont({.face = "Arial", .height = 100, .underline = true});
    writer.usePen({.style = PenStyle::Dash, .width = 5});
    writer.useBrush({});
    writer.setTextAlign(TextAlign::Center | TextAlign::Baseline);
    writer.textOut(500, 500, "Damaged?", Rect{0, 0, 1000, 1000});
    writer.rectangle({100, 100, 900, 900});
    writer.line(0, 0, 1000, 1000);
    std::vector<std::uint8_t> pixels(3 * 3 * 4, 0x40);
    ASSERT_TRUE(writer.bitmap({10, 10, 90, 90}, 3, 3, pixels));
    const std::vector<std::uint8_t> good = writer.finish();
    // Every byte after the headers in turn set to each of a few hostile values.
    for (std::size_t at = 40; at < good.size(); ++at) {
        for (std::uint8_t value : {0x00, 0x7F, 0xFF}) {
            std::vector<std::uint8_t> bad = good;
            bad[at] = value;
            Metafile page;
            std::string error;
            if (!parseMetafile(bad, page, error)) {
                EXPECT_FALSE(error.empty());
                continue;
            }
            // A low 20 dpi keeps thousands of renders cheap, since the 1000-unit page is one inch
            // and so only 20 pixels square.
            cairo_surface_t* surface = renderPage(page, 20, error);
            ASSERT_NE(surface, nullptr) << error;
            cairo_surface_destroy(surface);
        }
    }
}

TEST(MetafilePlayer, WindowsFacesBecomeTheirLiberationStandIns) {
    EXPECT_EQ(substituteFace("Arial"), "Liberation Sans");
    // Matching ignores case, as the upper-case name shows.
    EXPECT_EQ(substituteFace("ARIAL NARROW"), "Liberation Sans Narrow");
    EXPECT_EQ(substituteFace("Times New Roman"), "Liberation Serif");
    EXPECT_EQ(substituteFace("Courier New"), "Liberation Mono");
}

// At 1000 units per inch, 8500 by 11000 is 8.5 by 11 inches, which at 96 dpi is 816 by 1056
// pixels.
TEST(PagePng, WritesAPngOfThePageAndRefusesAnImpossibleSize) {
    TempFolder folder{"krv-metafile"};
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.textOut(1000, 1000, "Preview");
    Metafile page;
    std::string error;
    ASSERT_TRUE(parseMetafile(writer.finish(), page, error));
    ASSERT_TRUE(renderPagePng(page, 96, folder.path() / "page.png", error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png((folder.path() / "page.png").c_str());
    EXPECT_EQ(cairo_image_surface_get_width(png), 816);
    EXPECT_EQ(cairo_image_surface_get_height(png), 1056);
    cairo_surface_destroy(png);

    // Zero and a million dots per inch are both refused, and a refused render leaves no file
    // behind.
    EXPECT_FALSE(renderPagePng(page, 0, folder.path() / "zero.png", error));
    EXPECT_FALSE(renderPagePng(page, 1e6, folder.path() / "huge.png", error));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "zero.png"));
}

}  // namespace
}  // namespace krv::metafile
