#include "platform/kits/pdf/page_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/runtime/core/picture_budget.h"
#include "platform/runtime/report/metafile/dib_image.h"
#include "tests/support/huge_png_header.h"

namespace krv::pdf {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A baseline grey JPEG of the given size, as a camera or scanner would write one.
Bytes jpegOf(JDIMENSION width, JDIMENSION height) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(width, 0x80);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

TEST(PageImage, JpegsCairoCannotHoldAreRefusedWithTheLoadersError) {
    struct Case { JDIMENSION width, height; bool loads; };
    for (Case c : {Case{300, 2, true}, Case{32767, 1, true}, Case{32768, 1, false}, Case{1, 40000, false}}) {
        std::string error;
        auto image = decodePageImage(jpegOf(c.width, c.height), error);
        ASSERT_EQ(image != nullptr, c.loads) << c.width << " x " << c.height << ": " << error;
        if (c.loads) {
            EXPECT_EQ(image->width(), c.width);
            EXPECT_TRUE(error.empty()) << error;
        } else {
            EXPECT_EQ(error, "JPEG picture too large to draw (" + std::to_string(c.width) + " x " +
                                 std::to_string(c.height) + " pixels)");
        }
    }
}

// The decoder fails only after every row was read: a second scan in a single-scan file.
TEST(PageImage, JpegFailingAfterItsRowsIsRefusedAndLeaksNothing) {
    Bytes bytes = jpegOf(64, 64);
    const Bytes startOfScan = {0xFF, 0xDA};
    auto scan = std::search(bytes.begin(), bytes.end(), startOfScan.begin(), startOfScan.end());
    ASSERT_NE(scan, bytes.end());
    Bytes secondScan(scan, bytes.end() - 2);  // up to the end-of-image marker
    bytes.insert(bytes.end() - 2, secondScan.begin(), secondScan.end());

    std::string error;
    EXPECT_EQ(decodePageImage(bytes, error), nullptr);
    EXPECT_EQ(error.rfind("damaged JPEG picture (", 0), 0u) << error;
}

// A 24-bit BMP file of `width` by `height` grey pixels.
Bytes bmpOf(std::uint32_t width, std::uint32_t height) {
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4, pixels = stride * height;
    Bytes bytes = {'B', 'M'};
    auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    for (std::uint32_t v : {54 + pixels, 0u, 54u}) put32(v);   // file header: size, reserved, pixels at
    for (std::uint32_t v : {40u, width, height}) put32(v);     // info header
    bytes.insert(bytes.end(), {1, 0, 24, 0});            // one plane, 24 bits
    for (int i = 0; i < 6; ++i) put32(0);                // uncompressed, the rest defaults
    bytes.resize(bytes.size() + pixels, 0x80);
    return bytes;
}

// Every decoder refuses a picture declaring more pixels than the budget before it allocates
// them: a 33-byte PNG declaring 23150 x 23150 pixels costs nothing.
TEST(PageImage, PicturesOverThePixelBudgetAreRefusedBeforeTheyAreDecoded) {
    struct Case { const char* kind; Bytes bytes; std::uint64_t budget; bool loads; };
    const Case cases[] = {
        {"huge PNG header", test::pngHeaderDeclaring(23150, 23150), 0, false},
        {"JPEG", jpegOf(64, 64), 0, true},
        {"JPEG", jpegOf(64, 64), 4095, false},
        {"JPEG", jpegOf(64, 64), 4096, true},
        {"BMP", bmpOf(64, 64), 4095, false},
        {"BMP", bmpOf(64, 64), 4096, true},
    };
    for (const Case& c : cases) {
        setPicturePixelBudget(c.budget);
        std::string error;
        auto image = decodePageImage(c.bytes, error);
        setPicturePixelBudget(0);
        EXPECT_EQ(image != nullptr, c.loads) << c.kind << " with budget " << c.budget << ": " << error;
        if (!c.loads && std::string(c.kind) != "BMP") {
            EXPECT_NE(error.find("too large"), std::string::npos) << error;
        }
    }
}

TEST(PageImage, UnknownBytesAreNamedInTheLoadersError) {
    std::string error;
    EXPECT_EQ(decodePageImage({'G', 'I', 'F', '8'}, error), nullptr);
    EXPECT_EQ(error, "not a page file or picture");
    EXPECT_EQ(decodePageImage({0xFF, 0xD8, 0xFF}, error), nullptr);
    EXPECT_EQ(error.rfind("damaged JPEG picture (", 0), 0u) << error;
}

}  // namespace
}  // namespace krv::pdf
