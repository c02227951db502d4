/*
 * Checks that parseMetafile and readMetafile refuse malformed page files with a message that names
 * the fault, and that pageTextLines groups texts into lines. Each damaged input starts from a
 * small valid page with bytes edited. withHeaderWord recomputes the placeable-header checksum
 * after its edit, so only the check under test can fail.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv::metafile {
namespace {

std::vector<std::uint8_t> samplePage() {
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.textOut(100, 100, "x");
    return writer.finish();
}

// Stores the value little-endian, low byte first.
void setWord(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t value) {
    b[at] = static_cast<std::uint8_t>(value);
    b[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Changes a placeable-header word and keeps the checksum right.
std::vector<std::uint8_t> withHeaderWord(std::size_t at, std::uint16_t value) {
    std::vector<std::uint8_t> b = samplePage();
    setWord(b, at, value);
    // The checksum is the XOR of the ten words in bytes 0 to 19, and it is stored at byte 20.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= static_cast<std::uint16_t>(b[i] | (b[i + 1] << 8));
    setWord(b, 20, checksum);
    return b;
}

TEST(MetafileReader, RefusesBadPageFilesWithAClearMessage) {
    std::vector<std::uint8_t> badChecksum = samplePage();
    // Flipping one checksum bit leaves every other field valid.
    badChecksum[20] ^= 1;
    std::vector<std::uint8_t> cut = samplePage();
    // Dropping the last 8 bytes cuts through the 6-byte end record and into the record before it.
    cut.resize(cut.size() - 8);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a page file"},
        {"text", std::vector<std::uint8_t>(64, 'A'), "not a page file"},
        {"checksum", badChecksum, "checksum"},
        {"units per inch 0", withHeaderWord(14, 0), "0 units per inch"},
        {"zero width", withHeaderWord(10, 0), "empty page box"},
        {"upside down", withHeaderWord(12, 0xFFF0), "empty page box"},
        {"cut short", cut, "damaged"},
    };
    for (const Case& c : cases) {
        Metafile page;
        std::string error;
        EXPECT_FALSE(parseMetafile(c.bytes, page, error)) << c.name;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(MetafileReader, NamesTheFileThatIsMissingOrBad) {
    TempFolder folder{"krv-metafile"};
    Metafile page;
    std::string error;
    EXPECT_FALSE(readMetafile(folder.path() / "none.wmf", page, error));
    EXPECT_NE(error.find("none.wmf"), std::string::npos);

    std::ofstream(folder.path() / "notes.wmf") << "just some notes, not a page";
    EXPECT_FALSE(readMetafile(folder.path() / "notes.wmf", page, error));
    EXPECT_NE(error.find("notes.wmf: not a page file"), std::string::npos) << error;
}

// The y values 995, 1000 and 1010 fall into one line while 3000 starts another; within a line the
// texts are ordered by x and joined by a single space, whatever order they were written in.
TEST(PageText, GroupsTextsIntoLinesByYAndOrdersThemByX) {
    MetafileWriter writer;
    writer.beginPage(8500, 11000);
    writer.textOut(4000, 1010, "Qty");
    writer.textOut(500, 3000, "Total");
    writer.textOut(500, 1000, "Item");
    writer.textOut(2000, 995, "Description");
    writer.textOut(4000, 3000, "12");
    Metafile page;
    std::string error;
    ASSERT_TRUE(parseMetafile(writer.finish(), page, error)) << error;
    EXPECT_EQ(pageTextLines(page), (std::vector<std::string>{"Item Description Qty", "Total 12"}));
}

}  // namespace
}  // namespace krv::metafile
