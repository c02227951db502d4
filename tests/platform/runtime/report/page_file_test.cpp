/*
 * Checks the page files a Report writes, using the SmallReport fixture: their headers and records,
 * the page-naming hook, their permissions, and the refusal to overwrite an existing file. Each
 * test prints detail bands and calls endPage so that pages reach pageQueue, then reads each file
 * back by its queued name, which nativePath turns into a local path. TearDown removes every queued
 * page so that no files are left behind.
 */
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/runtime/core/paths.h"
#include "report_fixture.h"

namespace krv::report {
namespace {

using testing::pageLines;
using testing::readPage;
using testing::SmallReport;

std::vector<std::uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian: the low byte comes first.
std::uint16_t word(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

int permissions(const std::string& path) {
    // Only the permission bits are kept, so 0600 means read and write for the owner alone.
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

class PageFile : public ::testing::Test {
protected:
    void TearDown() override { testing::removePages(small.report); }
    SmallReport small;
    Report& report = small.report;
};

TEST_F(PageFile, HeaderTextRecordsAndEndRecord) {
    // The label that addDetail adds straight after the band is control detail + 1, and setText
    // replaces its text.
    int detail = small.addDetail("?DETAIL", 7500, 250, "");
    // Bytes 0x96 (en dash) and 0xE9 (e acute) stay Windows-1252 in the record.
    report.setText(detail + 1, "Galvanised pipe \x96 caf\xE9 grade, 3/4 inch");
    report.print(detail);
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 1u);
    std::vector<std::uint8_t> bytes = fileBytes(nativePath(report.pageQueue()[0]));
    ASSERT_GT(bytes.size(), 40u + 6u);

    EXPECT_EQ(word(bytes, 0) | word(bytes, 2) << 16, 0x9AC6CDD7u);
    EXPECT_EQ(word(bytes, 4), 0);                    // handle
    EXPECT_EQ(word(bytes, 6), 0);                    // left
    EXPECT_EQ(word(bytes, 8), 0);                    // top
    EXPECT_EQ(word(bytes, 10), 8500);                // right
    EXPECT_EQ(word(bytes, 12), 11000);               // bottom
    EXPECT_EQ(word(bytes, 14), 1000);                // units per inch
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 10; ++i) checksum ^= word(bytes, i * 2);
    EXPECT_EQ(word(bytes, 20), checksum);
    // Among the ten words only the magic, the right and bottom of the box, and the units per inch
    // are non-zero, so the checksum reduces to the XOR of those five.
    EXPECT_EQ(checksum, 0x9AC6 ^ 0xCDD7 ^ 8500 ^ 11000 ^ 1000);
    // The end record: a size of 3 words and function 0.
    const std::uint8_t end[] = {3, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 6, end, 6), 0);

    metafile::Metafile page = readPage(report, 0);
    std::multiset<std::string> texts;
    int textRecords = 0;
    for (const metafile::MetafileRecord& record : page.records)
        if (record.function == metafile::Function::ExtTextOut) ++textRecords;
    for (const metafile::PageText& text : metafile::pageTexts(page)) texts.insert(text.text);
    // Four text records: the title, the detail text, and the footer's label and page number, which
    // pageLines joins on one line.
    EXPECT_EQ(textRecords, 4);
    EXPECT_EQ(texts, (std::multiset<std::string>{"Stock Report", "Galvanised pipe \x96 caf\xE9 grade, 3/4 inch",
                                                 "Page:", "   1"}));
    EXPECT_EQ(pageLines(report, 0),
              (std::vector<std::string>{"Stock Report", "Galvanised pipe \x96 caf\xE9 grade, 3/4 inch", "Page:    1"}));
}

TEST_F(PageFile, NamingHookNamesEveryPage) {
    int detail = small.addDetail("?DETAIL", 7500, 3000, "Block");
    std::string folder = report.temporaryFolder();
    ASSERT_FALSE(folder.empty());
    std::vector<long> asked;
    // As the library's own hook does: folder, four clock digits, the page as four digits.
    report.setPageNameHook([&](long page) {
        asked.push_back(page);
        char leaf[16];
        std::snprintf(leaf, sizeof leaf, "4711%04ld.wmf", page);
        std::string name = folder + "\\" + leaf;
        std::ofstream(nativePath(name)).close();  // created empty
        return name + "   ";
    });
    // The detail area is 8000 high, so two 3000-high details fit on each page and seven of them
    // need four pages.
    for (int n = 0; n < 7; ++n) report.print(detail);  // two per page
    report.endPage();
    EXPECT_EQ(asked, (std::vector<long>{1, 2, 3, 4}));
    ASSERT_EQ(report.pageQueue().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // %04ld pads the page number, so page 1 is named 47110001.wmf.
        EXPECT_EQ(report.pageQueue()[i], folder + "\\4711000" + std::to_string(i + 1) + ".wmf");
        EXPECT_EQ(pageLines(report, i)[1], "Block");
    }
}

TEST_F(PageFile, PagesArePrivateAndNeverOverwriteAnotherFile) {
    int detail = small.addDetail("?DETAIL", 7500, 250, "Line");
    report.print(detail);
    report.endPage();
    ASSERT_EQ(report.pageQueue().size(), 1u);
    std::string page = nativePath(report.pageQueue()[0]);
    EXPECT_EQ(permissions(page), 0600);
    EXPECT_EQ(permissions(nativePath(report.temporaryFolder())), 0700);

    // A second report in its own scope must get a different folder, and destroying it must remove
    // that folder along with its leftover page.
    std::string otherFolder;
    {
        SmallReport other;
        otherFolder = nativePath(other.report.temporaryFolder());
        EXPECT_NE(otherFolder, nativePath(report.temporaryFolder()));
        int line = other.addDetail("?DETAIL", 7500, 250, "Left behind");
        other.report.print(line);
        other.report.endPage();
        ASSERT_TRUE(std::filesystem::exists(nativePath(other.report.pageQueue()[0])));
    }
    EXPECT_FALSE(std::filesystem::exists(otherFolder));  // the report took its leftover pages with it

    // A hook that names a file holding something already: refused, the file untouched.
    std::string taken = nativePath(report.temporaryFolder()) + "/taken.wmf";
    std::ofstream(taken) << "someone else's page";
    // The hook names a file that already exists, so endPage fails, no new page is queued and the
    // file's contents are kept.
    report.setPageNameHook([&](long) { return modulePath(taken); });
    report.print(detail);
    EXPECT_FALSE(report.endPage());
    EXPECT_EQ(report.pageQueue().size(), 1u);
    std::vector<std::uint8_t> kept = fileBytes(taken);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "someone else's page");
    std::filesystem::remove(taken);
}

}  // namespace
}  // namespace krv::report
