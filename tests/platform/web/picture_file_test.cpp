#include <gtest/gtest.h>

#include "platform/web/picture_file.h"

namespace krv::web {
namespace {

// Only the four kinds of picture pass, known by their first bytes whatever the file's name.
TEST(PictureFile, KnowsBmpGifJpgAndPngByTheirFirstBytesAndNothingElse) {
    struct Case { std::string bytes; const char* type; };
    for (const Case& c : {Case{std::string("\x89PNG\r\n\x1a\n\0\0", 10), "image/png"}, Case{"GIF89a...", "image/gif"},
                          Case{"GIF87a...", "image/gif"}, Case{"\xFF\xD8\xFF\xE0..JFIF", "image/jpeg"},
                          Case{"BM6\0\0\0", "image/bmp"}, Case{"SQLite format 3", nullptr},
                          Case{"[Web]\nPort=8080", nullptr}, Case{"\x89PN", nullptr}, Case{"", nullptr}}) {
        auto type = pictureType(c.bytes);
        if (c.type) EXPECT_EQ(type.value_or("(none)"), c.type) << c.bytes;
        else EXPECT_FALSE(type) << c.bytes;
    }
}

}  // namespace
}  // namespace krv::web
