/*
 * Exercises the marker scan of report metafile pages from end to end. Each test writes a real
 * one-page metafile with MetafileWriter, queues marker rows on the parser's WMFMARKQ, runs
 * WmfMarkerScan on the file, and reads the results back through ObjectCount and GetObject. The
 * fixture also reads and patches the raw file bytes. That lets a test check that a scan changes
 * text without changing the file's size, and lets it damage single records to see where a scan
 * stops. Each scan is given the page number that its found objects are stamped with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "frame/reportout/wmf_marker_parser.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace krv {
namespace {

using Bytes = std::vector<char>;

class WmfMarkerParserTest : public ::testing::Test {
protected:
    // A letter-size page with the texts one under the other from (500, 500), 300 units apart;
    // `clipped` texts carry a clipping rectangle.
    std::string page(const std::vector<std::string>& texts, bool clipped = false) {
        // The page is 8500 by 11000 units at 1000 units per inch, which the scan turns into 612 by
        // 792 points.
        metafile::MetafileWriter writer;
        writer.beginPage(8500, 11000, metafile::Orientation::Portrait);
        writer.useFont({.face = "Arial", .height = 167});
        int y = 500;
        for (const std::string& text : texts) {
            if (clipped) {
                // The clipping rectangle runs from 100 units above the text's y to 200 below it,
                // so each text's rectangle covers only its own line.
                writer.textOut(500, y, text, {400, y - 100, 8000, y + 200});
            } else {
                writer.textOut(500, y, text);
            }
            y += 300;
        }
        std::string error;
        // A failed write is reported as a test failure, but the path is still returned, so the
        // test goes on and then fails at the scan.
        EXPECT_TRUE(writer.finishToFile(path(), error)) << error;
        // The scan is given the path in the form modulePath returns, not the raw filesystem path.
        return modulePath(path().string());
    }
    std::filesystem::path path() const { return folder.path() / "page.wmf"; }
    Bytes bytes() const {
        std::ifstream in(path(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Overwrites `size` bytes at offset `at` with `value`, lowest byte first; for example, value
    // 900 with size 2 writes the bytes 0x84 and then 0x03.
    void patch(std::size_t at, std::uint64_t value, int size) {
        std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(static_cast<std::streamoff>(at));
        for (int i = 0; i < size; ++i) file.put(static_cast<char>(value >> (8 * i)));
    }
    // Where the n-th text record (from 1) of the page file starts.
    std::size_t textRecord(int n) const {
        Bytes b = bytes();
        auto word32 = [&](std::size_t at) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) |
                                              static_cast<unsigned char>(b[at + 1]) << 8 |
                                              static_cast<unsigned char>(b[at + 2]) << 16);
        };
        // Walks the records from byte 40 and steps by twice the size read at each record's start,
        // since that size counts two-byte words. The size is read from its three lowest bytes
        // only, and a record counts as text when its bytes 4 and 5 hold 0x32 and 0x0A.
        for (std::size_t at = 40; at + 6 <= b.size(); at += 2 * word32(at)) {
            bool text = static_cast<unsigned char>(b[at + 4]) == 0x32 && static_cast<unsigned char>(b[at + 5]) == 0x0A;
            if (text && --n == 0) return at;
        }
        // Reached when the page has fewer than n text records; 0 is returned so the caller still
        // gets an offset while the test is marked failed.
        ADD_FAILURE() << "no text record " << n;
        return 0;
    }
    std::vector<std::string> printed() const {
        metafile::Metafile read;
        std::string error;
        EXPECT_TRUE(metafile::readMetafile(path(), read, error)) << error;
        std::vector<std::string> texts;
        for (const metafile::PageText& text : metafile::pageTexts(read)) texts.push_back(clip(text.text));
        return texts;
    }
    std::int32_t scan(const std::string& file, std::int32_t pageNumber = 1) {
        double width = 0, height = 0, left = 5, top = 5;
        // All four values are outputs; left and top start at 5 so a test can see the scan
        // overwrite them.
        return parser.WmfMarkerScan(file, pageNumber, width, height, left, top);
    }
    void mark(std::int32_t type, std::int32_t user, const char* marker) {
        // The marker is the text prefix to look for, the type decides what a match does, and user
        // comes back unchanged with each object found.
        parser.WMFMARKQ->add(WmfMarkerRow{type, user, std::string_view(marker)});
    }
    struct Found {
        std::int32_t type = 0, page = 0, user = 0;
        std::string text;
        double x = 0, y = 0;
        bool operator==(const Found&) const = default;
    };
    std::vector<Found> found() {
        std::vector<Found> all;
        // Objects are numbered from 1, and each GetObject must return 0 and leave LASTINDEX at the
        // number asked for.
        for (std::int32_t n = 1; n <= parser.ObjectCount(); ++n) {
            Found f;
            EXPECT_EQ(parser.GetObject(n, f.type, f.page, f.text, f.user, f.x, f.y), 0);
            EXPECT_EQ(parser.LASTINDEX, n);
            all.push_back(f);
        }
        return all;
    }

    TempFolder folder{"krv-marker-scan"};
    WmfMarkerParser parser;
};

TEST_F(WmfMarkerParserTest, WithoutMarkersThePageIsOnlySizedAndRecordAllChangesNothing) {
    std::string file = page({"WM#Copy", "Total 5"});
    const Bytes before = bytes();
    double width = 0, height = 0, left = 5, top = 5;
    // With no markers queued the scan only sizes the page: 8500 by 11000 units at 1000 per inch
    // give 612 by 792 points, and left is set to 0.
    ASSERT_EQ(parser.WmfMarkerScan(file, 1, width, height, left, top), 0);
    EXPECT_EQ(width, 612);
    EXPECT_EQ(height, 792);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(parser.ObjectCount(), 0);
    EXPECT_EQ(bytes(), before);

    // With PARSEALL set, every text is recorded as type 0 with user 0, even one that starts with a
    // queued marker, and the file stays the same byte for byte.
    parser.PARSEALL = 1;
    mark(markerBookmark, 1, "WM#");  // recording every text leaves markers alone
    ASSERT_EQ(scan(file, 4), 0);
    EXPECT_EQ(bytes(), before);
    // 500 units from the top left at 1000 per inch: 36 points in, 756 up from the bottom.
    EXPECT_EQ(found(), (std::vector<Found>{{0, 4, 0, "WM#Copy", 36, 756}, {0, 4, 0, "Total 5", 36, 734.4}}));
    std::int32_t type, pageNo, user;
    std::string text;
    double x, y;
    // Numbers outside 1 to ObjectCount give -1, as 3 does after two objects and 0 does always.
    EXPECT_EQ(parser.GetObject(3, type, pageNo, text, user, x, y), -1);
    EXPECT_EQ(parser.GetObject(0, type, pageNo, text, user, x, y), -1);
}

TEST_F(WmfMarkerParserTest, AMarkedTextLeavesThePageAndItsValueIsKept) {
    struct Case {
        std::int32_t type;
        std::string printed;  // what stays of "WM#Copy"
        bool recorded;
    } cases[] = {
        {markerWatermarkPage, "Copy", true},
        {markerBookmark, "", true},
        {markerAnnotationPlace, "", true},
        {markerOutputName, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Dispose runs between cases so that one case's markers and found objects do not reach the
        // next.
        parser.Dispose();
        mark(c.type, 7, "WM#");
        std::string file = page({"WM#Copy", "Total 5"});
        const std::size_t sizeBefore = bytes().size();
        ASSERT_EQ(scan(file, 2), 0);
        // A watermark marker leaves the rest of the text on the page, while the other kinds blank
        // it. In every case the file keeps its size, so the text changes without the file growing
        // or shrinking.
        EXPECT_EQ(printed(), (std::vector<std::string>{c.printed, "Total 5"}));
        EXPECT_EQ(bytes().size(), sizeBefore);
        std::vector<Found> expected;
        // An output-name marker records no object and sets LastFileName instead.
        if (c.recorded) expected.push_back({c.type, 2, 7, "Copy", 36, 756});
        EXPECT_EQ(found(), expected);
    }
    // The loop ends with the output-name case, so LastFileName holds its text; a later page 3 that
    // has no marked text leaves it unchanged.
    EXPECT_EQ(parser.LastFileName(), "Copy") << "the output name stays for the pages that follow";
    page({"Total 6"});
    ASSERT_EQ(scan(modulePath(path().string()), 3), 0);
    EXPECT_EQ(parser.LastFileName(), "Copy");
}

// Markers are tried in the order queued and the first matching prefix is used. With "WM" listed
// first, "WM#Copy" becomes a bookmark whose text is "#Copy".
TEST_F(WmfMarkerParserTest, OfTwoMarkersWhereOneBeginsTheOtherTheFirstListedWins) {
    mark(markerBookmark, 1, "WM");
    mark(markerWatermarkPage, 2, "WM#");
    ASSERT_EQ(scan(page({"WM#Copy"})), 0);
    EXPECT_EQ(found(), (std::vector<Found>{{markerBookmark, 1, 1, "#Copy", 36, 756}}));

    parser.Dispose();
    mark(markerWatermarkPage, 2, "WM#");
    mark(markerBookmark, 1, "WM");
    ASSERT_EQ(scan(page({"WM#Copy"})), 0);
    EXPECT_EQ(found(), (std::vector<Found>{{markerWatermarkPage, 1, 2, "Copy", 36, 756}}));
    EXPECT_EQ(printed(), std::vector<std::string>{"Copy"});
}

TEST_F(WmfMarkerParserTest, TheRectangleIsSkippedForClippedAndOpaqueTexts) {
    // Each value is written into the two bytes at offset 12 of the text record, and 6 combines the
    // bits of 4 and 2. Whatever the value, the scan must still reach the string and strip the
    // marker.
    for (std::uint32_t options : {4u, 2u, 6u}) {
        SCOPED_TRACE(options);
        parser.Dispose();
        mark(markerWatermarkPage, 1, "WM#");
        std::string file = page({"WM#Copy"}, true);
        patch(textRecord(1) + 12, options, 2);
        ASSERT_EQ(scan(file), 0);
        ASSERT_EQ(parser.ObjectCount(), 1);
        EXPECT_EQ(found()[0].text, "Copy");
    }
}

TEST_F(WmfMarkerParserTest, ADamagedRecordEndsThePagesScanAndKeepsWhatCameBefore) {
    struct Case {
        const char* damage;
        std::size_t offset;  // into the second text record
        std::uint64_t value;
        int size;
    } cases[] = {
        {"a record of no words", 0, 0, 4},
        {"a record of another kind and no words", 0, 0x0201ull << 32, 6},
        {"a record shorter than its head", 0, 2, 4},
        {"a record past the end of the file", 0, 0x00FFFFFF, 4},
        {"a string longer than its record", 10, 900, 2},
    };
    // Each case damages the second of three marked texts. The scan still returns 0 and keeps the
    // first find, but finds nothing at or after the damage, so "three" is lost as well.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        parser.Dispose();
        mark(markerBookmark, 1, "M:");
        std::string file = page({"M:one", "M:two", "M:three"});
        patch(textRecord(2) + c.offset, c.value, c.size);
        ASSERT_EQ(scan(file), 0);
        ASSERT_EQ(parser.ObjectCount(), 1);
        EXPECT_EQ(found()[0].text, "one");
    }
    // A file that is not a metafile at all makes the scan return -1.
    std::ofstream(path(), std::ios::binary | std::ios::trunc) << "not a page file at all";
    EXPECT_EQ(scan(modulePath(path().string())), -1);
}

}  // namespace
}  // namespace krv
