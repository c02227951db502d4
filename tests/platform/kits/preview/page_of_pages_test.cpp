/*
 * Tests ASSGNPGOFPG, which replaces a marker on every page of a report with "n of total" in place.
 * It returns how many pages it changed, or -1 with the file named in threadError() when a page
 * cannot be read. Pages come from testing::ReportPages and are read back through pageLinesOf and
 * the metafile reader.
 */
#include "platform/kits/preview/page_of_pages.h"

#include <gtest/gtest.h>

#include "platform/kits/preview/page_lines.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "report_pages.h"

namespace krv::preview {
namespace {

TEST(PageOfPages, EveryPageGetsItsNumberAndTheTotalInPlace) {
    testing::ReportPages report(3, "Page [page of pages] printed");
    std::vector<std::uintmax_t> sizes;
    for (const std::string& page : report.pages()) sizes.push_back(std::filesystem::file_size(nativePath(page)));
    EXPECT_EQ(ASSGNPGOFPG(report.pages(), "[page of pages]"), 3);
    for (std::size_t k = 0; k < 3; ++k) {
        std::vector<std::string> lines = pageLinesOf(report.pages()[k]);
        ASSERT_EQ(lines.size(), 2u);
        // "[page of pages]" is 15 characters and "1 of 3" is 6, so 9 blanks end the line and keep
        // its length.
        EXPECT_EQ(lines[1], "Page " + std::to_string(k + 1) + " of 3 printed" + std::string(9, ' '));  // same length
        // An unchanged size, together with a file that still reads as a metafile, shows the page
        // was rewritten in place.
        EXPECT_EQ(std::filesystem::file_size(nativePath(report.pages()[k])), sizes[k]);
        metafile::Metafile page;
        std::string error;
        EXPECT_TRUE(metafile::readMetafile(nativePath(report.pages()[k]), page, error)) << error;
    }
    EXPECT_EQ(ASSGNPGOFPG(report.pages(), "[page of pages]"), 0);  // already filled in
}

TEST(PageOfPages, AValueLongerThanTheMarkerTakesTheBlanksAfterItOrIsCut) {
    testing::ReportPages report(2, "#  x");
    EXPECT_EQ(ASSGNPGOFPG(report.pages(), "#"), 2);
    EXPECT_EQ(pageLinesOf(report.pages()[0])[1], "1 of");  // "1 of 2" cut to the text's 4 characters
    EXPECT_EQ(ASSGNPGOFPG({"/nonexistent/page.wmf"}, "#"), -1);
    EXPECT_EQ(threadError().fileName, "/nonexistent/page.wmf");
}

}  // namespace
}  // namespace krv::preview
