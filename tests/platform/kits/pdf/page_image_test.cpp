#include "platform/kits/pdf/page_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t
#include <cstdlib>
#include <string>
#include <vector>

#include <jpeglib.h>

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

TEST(PageImage, UnknownBytesAreNamedInTheLoadersError) {
    std::string error;
    EXPECT_EQ(decodePageImage({'G', 'I', 'F', '8'}, error), nullptr);
    EXPECT_EQ(error, "not a page file or picture");
    EXPECT_EQ(decodePageImage({0xFF, 0xD8, 0xFF}, error), nullptr);
    EXPECT_EQ(error.rfind("damaged JPEG picture (", 0), 0u) << error;
}

}  // namespace
}  // namespace krv::pdf
