// A report of more pages than its page lists ever hold in memory at once: the lists keep a
// few names each, and the preview, the PDF, a PDF split into files of a page range each and
// the deletion of the page files still see every page, in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/reportout/pdf_page_list.h"
#include "frame/reportout/report_page_queues.h"
#include "platform/runtime/core/paths.h"
#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/frame/reportout/report_fixture.h"
#include "tests/support/pdf_reading.h"

namespace krv {
namespace {

// More than a list holds in memory before its names go to the file.
constexpr int kPages = 150;
constexpr std::size_t kHeldAtMost = 64;

// The first of the four items each listing page shows, in the order of their IDs.
std::vector<std::string> firstItemOfEachPage() {
    std::vector<std::string> ids;
    for (int n = 1; n <= kPages * 4; ++n) {
        char id[16];
        std::snprintf(id, sizeof id, "ITEM%02d", n);
        ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> first;
    for (std::size_t n = 0; n < ids.size(); n += 4) first.push_back(ids[n] + " ");
    return first;
}

class LongReportTest : public ::testing::Test, protected test::ReportFixture {};

TEST_F(LongReportTest, PreviewAndPdfShowEveryPageInOrderAndEveryPageFileGoes) {
    addItems(kPages * 4);
    previewer.press(preview::PreviewButton::GeneratePdf);
    const std::string pdf = temp.module("Long Listing.pdf");
    user.answerFile(pdf).answerMessage("Do you wish to view the PDF file when it is created?", 2);
    test::ItemListing listing;
    listing.run();
    user.expectDone();

    ASSERT_EQ(previewer.calls().size(), 1u);
    const preview::ScriptedPreviewer::Call& shown = previewer.calls()[0];
    ASSERT_EQ(shown.arguments.pages.size(), static_cast<std::size_t>(kPages));
    ASSERT_EQ(shown.pageLines.size(), static_cast<std::size_t>(kPages));
    const std::vector<std::string> texts = test::pageTexts(nativePath(pdf));
    ASSERT_EQ(texts.size(), static_cast<std::size_t>(kPages));
    const std::vector<std::string> firstItems = firstItemOfEachPage();
    for (std::size_t page = 0; page < kPages; ++page) {
        const std::vector<std::string>& lines = shown.pageLines[page];
        EXPECT_TRUE(lines.size() > 1 && lines[1].starts_with(firstItems[page])) << "preview page " << page + 1;
        EXPECT_NE(texts[page].find(firstItems[page]), std::string::npos) << "PDF page " << page + 1;
    }
    for (const std::string& page : shown.arguments.pages)
        EXPECT_FALSE(std::filesystem::exists(nativePath(page))) << page;
}

class LongPageListTest : public test::PdfReportWriterTest {
protected:
    // A report of kPages pages, one item line each, copied into the queues as the report's
    // output sequence does.
    void printReport() {
        report::ReportControl band;
        band.type = report::ControlType::DetailBand;
        band.width = 7500;
        band.height = 8000;
        const int detail = report.add(band);
        for (int page = 1; page <= kPages; ++page) report.print(detail);
        report.endPage();
        queues.Copy(report);
    }
    ReportPageQueues queues;
};

TEST_F(LongPageListTest, TheQueuesShareTheReportsNamesAndHoldAFewOfThem) {
    printReport();
    const SpooledRows& names = queues.NEWPREVIEWQUEUE.names();
    ASSERT_EQ(report.pageQueue().size(), static_cast<std::size_t>(kPages));
    ASSERT_EQ(queues.NEWPREVIEWQUEUE.records(), static_cast<std::size_t>(kPages));
    EXPECT_LT(report.pageQueue().held(), kHeldAtMost);
    EXPECT_LT(names.held(), kHeldAtMost);
    for (std::size_t position : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{kPages}}) {
        ASSERT_TRUE(queues.NEWPREVIEWQUEUE.get(position));
        EXPECT_EQ(queues.NEWPREVIEWQUEUE.buffer().FILENAME, report.pageQueue()[position - 1]);
    }
    EXPECT_FALSE(queues.NEWPREVIEWQUEUE.get(kPages + 1));

    report.clearPageQueue();  // as the report does once its output is done
    std::size_t present = 0;
    for (const std::string& page : names) present += std::filesystem::exists(nativePath(page)) ? 1 : 0;
    EXPECT_EQ(present, static_cast<std::size_t>(kPages));
    queues.Destroy();
    EXPECT_EQ(queues.NEWPREVIEWQUEUE.records(), 0u);
    for (const auto& entry : std::filesystem::directory_iterator(nativePath(report.temporaryFolder())))
        ADD_FAILURE() << "left behind: " << entry.path();
}

// Pages in files of 40 each, one page document for every 7 pages, or all in one file: each
// file holds its range of the pages, in order.
TEST_F(LongPageListTest, EveryWayOfWritingThePdfTakesEveryPageInOrder) {
    printReport();
    struct Way {
        std::int32_t batch, pagesPerFile;
        std::vector<std::string> files;
    };
    const Way ways[] = {{0, 40, {"Split_1.pdf", "Split_2.pdf", "Split_3.pdf", "Split_4.pdf"}},
                        {7, 0, {"Batched.pdf"}},
                        {0, 0, {"Whole.pdf"}}};
    for (const Way& way : ways) {
        const std::string base = way.files[0].substr(0, way.files[0].find_first_of("_."));
        init(base);
        ASSERT_EQ(writer.Generate(queues.NEWPREVIEWQUEUE, 0, way.batch, way.pagesPerFile), 1) << base;
        writer.Reset();
        std::size_t pagesSeen = 0;
        for (const std::string& file : way.files) {
            const std::vector<std::string> sizes = test::pageSizes(native(file));
            const std::size_t expected =
                way.pagesPerFile > 0
                    ? std::min<std::size_t>(static_cast<std::size_t>(way.pagesPerFile), kPages - pagesSeen)
                    : static_cast<std::size_t>(kPages);
            EXPECT_EQ(sizes.size(), expected) << file;
            pagesSeen += sizes.size();
        }
        EXPECT_EQ(pagesSeen, static_cast<std::size_t>(kPages)) << base;
    }
    queues.Destroy();
}

TEST(PdfPageList, EntriesComeBackWholeByPositionAndByWindow) {
    PdfPageList list;
    std::vector<PdfPageEntry> given;
    for (int n = 1; n <= 200; ++n) {
        PdfPageEntry entry{.FILENAME = "C:\\Temp\\page" + std::to_string(n) + ".wmf",
                           .PWIDTH = 612.0 + n,
                           .PHEIGHT = 792.5,
                           .MWIDTH = 0,
                           .MHEIGHT = static_cast<double>(n % 3),
                           .ISLANDSCAPE = static_cast<std::uint8_t>(n % 2)};
        given.push_back(entry);
        list.add(entry);
    }
    const auto same = [](const PdfPageEntry& a, const PdfPageEntry& b) {
        return a.FILENAME == b.FILENAME && a.PWIDTH == b.PWIDTH && a.PHEIGHT == b.PHEIGHT && a.MWIDTH == b.MWIDTH &&
               a.MHEIGHT == b.MHEIGHT && a.ISLANDSCAPE == b.ISLANDSCAPE;
    };
    ASSERT_EQ(list.records(), 200u);
    for (std::size_t position : {1u, 63u, 64u, 65u, 200u}) EXPECT_TRUE(same(list.get(position), given[position - 1]));
    EXPECT_TRUE(list.get(201).FILENAME.empty());
    const std::vector<PdfPageEntry> window = list.window(150, 100);
    ASSERT_EQ(window.size(), 50u);
    for (std::size_t n = 0; n < window.size(); ++n) EXPECT_TRUE(same(window[n], given[150 + n])) << n;
}

}  // namespace
}  // namespace krv
