/*
 * Checks the bytes MetafileWriter produces: the placeable and standard headers, one text record
 * per textOut call, reuse of object slots, writing to a file, and that an outside converter can
 * read the result. word and dword read little-endian values at byte offsets, so each field is
 * checked directly against its place in the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv::metafile {
namespace {

std::uint16_t word(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t dword(const std::vector<std::uint8_t>& b, std::size_t at) {
    // Low word first: bytes D7 CD C6 9A read as 0x9AC6CDD7.
    return word(b, at) | (static_cast<std::uint32_t>(word(b, at + 2)) << 16);
}

TEST(MetafileWriter, HeadersDescribeTheLandscapePageAndTheWholeFile) {
    MetafileWriter writer;
    // Landscape swaps the page box, so width 8500 and height 11000 are stored as right 11000 and
    // bottom 8500.
    writer.beginPage(8500, 11000, Orientation::Landscape);
    writer.useFont({.face = "Arial", .height = 139, .weight = 700});
    writer.textOut(500, 500, "Stock on hand");
    std::vector<std::uint8_t> bytes = writer.finish();

    EXPECT_EQ(dword(bytes, 0), 0x9AC6CDD7u);
    EXPECT_EQ(word(bytes, 4), 0);
    EXPECT_EQ(static_cast<std::int16_t>(word(bytes, 10)), 11000);  // right
    EXPECT_EQ(static_cast<std::int16_t>(word(bytes, 12)), 8500);   // bottom
    EXPECT_EQ(word(bytes, 14), 1000);
    EXPECT_EQ(dword(bytes, 16), 0u);
    // XOR of the ten words before the checksum field.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= word(bytes, i);
    EXPECT_EQ(word(bytes, 20), checksum);

    // The standard header starts at byte 22, right after the placeable header.
    EXPECT_EQ(word(bytes, 22), 1);
    EXPECT_EQ(word(bytes, 24), 9);
    EXPECT_EQ(word(bytes, 26), 0x0300);
    // The size at byte 28 counts 16-bit words from the standard header to the end, so twice that
    // value is the number of bytes after the 22-byte placeable header.
    EXPECT_EQ(dword(bytes, 28) * 2, bytes.size() - 22);
    EXPECT_EQ(word(bytes, 32), 1);  // one object slot in use
    EXPECT_EQ(word(bytes, 38), 0);
    // The last record is the end record.
    EXPECT_EQ(dword(bytes, bytes.size() - 6), 3u);
    EXPECT_EQ(word(bytes, bytes.size() - 2), 0);

    Metafile page;
    std::string error;
    ASSERT_TRUE(parseMetafile(bytes, page, error)) << error;
    std::uint32_t largest = 0;
    // A record's size in words is 3, for its size dword and function word, plus its parameter
    // words; the maximum-record field at byte 34 must equal the largest such size.
    for (const MetafileRecord& r : page.records) largest = std::max<std::uint32_t>(largest, 3 + r.parameters.size() / 2);
    EXPECT_EQ(dword(bytes, 34), largest);
    EXPECT_EQ(page.box, (Rect{0, 0, 11000, 8500}));
}

TEST(MetafileWriter, EachTextIsOneRecordWithTheWholeTextAndItsClip) {
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.setTextAlign(TextAlign::Right);
    // The bytes 0xE9 and 0x80 are Windows-1252 and must come back byte for byte; passing a clip
    // makes the record's options kTextClipped.
    writer.textOut(3000, 1000, "Caf\xE9 \x80 12.50", Rect{1000, 1000, 3000, 1200});
    writer.setTextAlign(TextAlign::Left);
    writer.textOut(100, 2000, "odd");  // odd length is padded, not cut
    Metafile page;
    std::string error;
    ASSERT_TRUE(parseMetafile(writer.finish(), page, error)) << error;

    std::vector<PageText> texts = pageTexts(page);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "Caf\xE9 \x80 12.50");
    EXPECT_EQ(texts[0].options, kTextClipped);
    EXPECT_EQ(texts[0].clip, (Rect{1000, 1000, 3000, 1200}));
    EXPECT_EQ(texts[0].align, TextAlign::Right);
    EXPECT_EQ(texts[0].x, 3000);
    EXPECT_EQ(texts[1].text, "odd");
    EXPECT_EQ(texts[1].options, 0);
    EXPECT_EQ(texts[1].y, 2000);
}

TEST(MetafileWriter, ReplacedObjectsFreeTheirSlotForTheNextOne) {
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.useFont({});             // slot 0
    writer.usePen({});              // slot 1
    writer.useFont({.height = 200});  // slot 2, then slot 0 freed
    // Slots go lowest-free first: the second font took slot 2 and freed slot 0, so the brush gets
    // 0; deleting slot 1 frees it for the next brush, and with 0, 1 and 2 taken the third brush
    // gets 3.
    EXPECT_EQ(writer.createBrush({}), 0);
    writer.deleteObject(1);
    EXPECT_EQ(writer.createBrush({}), 1);
    EXPECT_EQ(writer.createBrush({}), 3);
}

TEST(MetafileWriter, FinishToFileWritesTheFileAndLeavesNoTemporary) {
    TempFolder folder{"krv-metafile"};
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.textOut(0, 0, "x");
    std::string error;
    ASSERT_TRUE(writer.finishToFile(folder.path() / "page1.wmf", error)) << error;
    Metafile page;
    EXPECT_TRUE(readMetafile(folder.path() / "page1.wmf", page, error)) << error;
    // A single entry in the folder shows that no temporary file is left beside the page.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // Writing into a folder that does not exist fails, and the message names the file.
    EXPECT_FALSE(writer.finishToFile(folder.path() / "missing" / "page2.wmf", error));
    EXPECT_NE(error.find("page2.wmf"), std::string::npos);
}

TEST(MetafileWriter, AnIndependentReaderFindsTheTextsAndShapes) {
    TempFolder folder{"krv-metafile"};
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.useFont({.face = "Times New Roman", .height = 180});
    writer.setBackgroundMode(BackgroundMode::Transparent);
    writer.textOut(1000, 1000, "Inventory Valuation");
    writer.textOut(1000, 1400, "Bin A-12", Rect{1000, 1400, 2500, 1600});
    writer.usePen({.width = 10});
    writer.line(1000, 1300, 7500, 1300);
    writer.useBrush({.colour = {200, 200, 200}});
    writer.rectangle({1000, 2000, 2000, 2500});
    std::vector<std::uint8_t> pixels(4 * 4 * 4, 0x80);
    writer.bitmap({3000, 2000, 3400, 2400}, 4, 4, pixels);
    std::string error;
    ASSERT_TRUE(writer.finishToFile(folder.path() / "page.wmf", error)) << error;

    // Runs the external wmf2svg tool with both paths quoted for the shell and stderr merged into
    // its output; the test fails unless the tool runs and exits with 0.
    std::string command = "wmf2svg -o '" + (folder.path() / "page.svg").string() + "' '" +
                          (folder.path() / "page.wmf").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream svg(folder.path() / "page.svg");
    std::stringstream content;
    content << svg.rdbuf();
    EXPECT_NE(content.str().find("Inventory Valuation"), std::string::npos);
    EXPECT_NE(content.str().find("Bin A-12"), std::string::npos);
    EXPECT_NE(content.str().find("<line"), std::string::npos);
    EXPECT_NE(content.str().find("<rect"), std::string::npos);
}

}  // namespace
}  // namespace krv::metafile
