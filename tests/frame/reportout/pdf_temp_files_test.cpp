/*
 * Tests the PDF page tools and the temporary-file merger on small PDFs built by makePdf. Page
 * ranges and reads are checked on PdfToolsDocument. PdfTempFiles must be started before AddFile or
 * Merge succeed. Merge copies one listed file byte for byte, joins several in the order added, and
 * adds bookmarks only after Start(1). Finish empties the list, so a later Merge fails until Start
 * is called again, and Finish(1) also deletes the listed files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/reportout/pdf_document.h"
#include "frame/reportout/pdf_temp_files.h"
#include "frame/reportout/pdf_tools_document.h"
#include "platform/runtime/core/thread_error.h"
#include "tests/frame/reportout/reportout_test_support.h"
#include "tests/support/pdf_reading.h"

namespace krv {
namespace {

// A PDF of one page per text, each page showing its text.
std::string makePdf(const test::ConfiguredTempFolder& temp, const std::string& name, const std::vector<std::string>& texts) {
    PdfDocument document;
    EXPECT_EQ(document.Create(), pdfOk);
    for (const std::string& text : texts) {
        // Each text is drawn into a WMF page, added as an image and placed over a full 612 by 792
        // point page.
        EXPECT_EQ(document.AddImage(test::writePage(temp.path() / (name + ".wmf"), {text})), pdfOk);
        EXPECT_EQ(document.NewPage(0, unitsPoints, 612, 792, 0, 0), pdfOk);
        EXPECT_EQ(document.PlaceImage(1, 0, 0, 612, 792), pdfOk);
        EXPECT_EQ(document.EndPage(), pdfOk);
        // The WMF is removed once placed, since the next text writes to the same path.
        std::filesystem::remove(temp.path() / (name + ".wmf"));
    }
    std::string pdf = temp.module(name + ".pdf");
    EXPECT_EQ(document.Write(false, 0, -1, pdf), pdfOk);
    return pdf;
}

std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // Streaming the whole buffer gives the raw file bytes, so a single-file merge can be compared
    // as an exact copy.
    out << in.rdbuf();
    return out.str();
}

TEST(PdfToolsDocument, InsertPagesChecksTheRange) {
    test::ConfiguredTempFolder temp;
    std::string three = makePdf(temp, "three", {"one", "two", "three"});
    PdfToolsDocument target, source;
    ASSERT_EQ(target.Initialise(), pdfOk);
    ASSERT_EQ(target.Read(false, true, three), pdfOk);
    ASSERT_EQ(source.Initialise(), pdfOk);
    ASSERT_EQ(source.Read(false, true, three), pdfOk);
    // The source has 3 pages and the third argument starts at page 1, so an end page of 5 or a
    // start of 0 or 3 with end 2 is out of range; target positions 0 and 4 are also rejected.
    EXPECT_EQ(target.InsertPages(source, -1, 1, 5), pdfFailed) << "past the source's last page";
    EXPECT_EQ(target.InsertPages(source, -1, 0, 2), pdfFailed);
    EXPECT_EQ(target.InsertPages(source, -1, 3, 2), pdfFailed);
    EXPECT_EQ(target.InsertPages(source, 0, 1, -1), pdfFailed);
    EXPECT_EQ(target.InsertPages(source, 4, 1, -1), pdfFailed);
    // Every failed insert left the target unchanged at 3 pages.
    EXPECT_EQ(target.PageCount(), 3);
    // An end page of -1 runs through the source's last page, so all 3 pages are appended: 3 + 3 =
    // 6.
    EXPECT_EQ(target.InsertPages(source, -1, 1, -1), pdfOk);
    EXPECT_EQ(target.PageCount(), 6);
}

TEST(PdfToolsDocument, ReadFailsForAMissingFileOrABlankName) {
    PdfToolsDocument tools;
    // Reading before Initialise fails with no document to read into.
    EXPECT_EQ(tools.Read(false, true, "x.pdf"), pdfFailed) << "no document";
    ASSERT_EQ(tools.Initialise(), pdfOk);
    EXPECT_EQ(tools.Read(false, true, "   "), pdfFailed);
    // A blank name fails with error -1, while a missing file sets some other nonzero error.
    EXPECT_EQ(tools.LastError(), -1);
    EXPECT_EQ(tools.Read(false, true, "no such file.pdf"), pdfFailed);
    EXPECT_NE(tools.LastError(), 0);
}

TEST(PdfTempFiles, MergeCopiesOneFileAndJoinsSeveralInOrder) {
    test::ConfiguredTempFolder temp;
    PdfTempFiles files;
    EXPECT_EQ(files.AddFile(temp.module("a.pdf")), -1) << "not started";
    files.Start(0);
    std::string a = makePdf(temp, "a", {"Alpha page"});
    ASSERT_EQ(files.AddFile(a), 0);
    // A missing file is refused with -1, and a file that is not a PDF is refused with some nonzero
    // result.
    EXPECT_EQ(files.AddFile(temp.module("missing.pdf")), -1);
    std::ofstream(temp.path() / "junk.pdf") << "not a pdf";
    EXPECT_NE(files.AddFile(temp.module("junk.pdf")), 0);
    // Only the valid file was recorded, with its page count.
    ASSERT_EQ(files.FNQ->records(), 1u);
    EXPECT_EQ(files.FNQ->rows()[0].PDFPAGECOUNT, 1);

    ASSERT_EQ(files.Merge(temp.module("single.pdf")), 0);
    EXPECT_EQ(bytesOf(temp.path() / "single.pdf"), bytesOf(temp.path() / "a.pdf"));

    ASSERT_EQ(files.AddFile(makePdf(temp, "b", {"Bravo page", "Charlie page"})), 0);
    ASSERT_EQ(files.AddFile(makePdf(temp, "c", {"Delta page"})), 0);
    ASSERT_EQ(files.Merge(temp.module("joined.pdf")), 0);
    EXPECT_TRUE(test::qpdfCheckPasses(temp.path() / "joined.pdf"));
    std::string text = test::pdfText(temp.path() / "joined.pdf");
    // Each page's text appears once, so the order of the finds gives the order of the pages: a,
    // then b's two pages, then c.
    std::size_t alpha = text.find("Alpha"), bravo = text.find("Bravo"), charlie = text.find("Charlie"),
                delta = text.find("Delta");
    ASSERT_NE(delta, std::string::npos) << text;
    EXPECT_LT(alpha, bravo);
    EXPECT_LT(bravo, charlie);
    EXPECT_LT(charlie, delta);

    files.Finish(0);
    // Finish(0) empties the list but leaves the files on disk.
    EXPECT_EQ(files.FNQ->records(), 0u);
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "a.pdf"));
    EXPECT_EQ(files.Merge(temp.module("again.pdf")), -1) << "finished";

    files.Start(0);
    ASSERT_EQ(files.AddFile(a), 0);
    // Finish(1) deletes the listed files, here only a.pdf.
    files.Finish(1);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "a.pdf"));
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "b.pdf")) << "only listed files are deleted";
}

// A single file is copied; a copy that cannot be made is a failure, never an empty target.
TEST(PdfTempFiles, AFailedCopyOfOneFileFails) {
    test::ConfiguredTempFolder temp;
    PdfTempFiles files;
    files.Start(0);
    ASSERT_EQ(files.AddFile(makePdf(temp, "a", {"Alpha page"})), 0);
    // The error is cleared first so the message checked below comes from this merge.
    clearError();
    // The target's folder does not exist, so the copy fails, and Merge must not create the folder.
    EXPECT_NE(files.Merge(temp.module("no such folder\\single.pdf")), 0);
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "no such folder"));
    EXPECT_NE(threadError().driverMessage.find("single.pdf"), std::string::npos) << threadError().driverMessage;
}

// Asked for, the merge marks where each further file that names a bookmark begins; the first
// file opens the document unmarked, and one file alone is copied as it is.
TEST(PdfTempFiles, MergeAddsABookmarkPerFurtherFileWhenAsked) {
    test::ConfiguredTempFolder temp;
    // Prints each outline entry as its title, '@' and its page counted from 1, separated by
    // spaces.
    const char* showOutline = "print(' '.join(i['title'] + '@' + str(i['destpageposfrom1']) for i in d['outlines']))";
    PdfTempFiles files;
    files.Start(1);
    ASSERT_EQ(files.AddFile(makePdf(temp, "a", {"Alpha page"}), std::nullopt, "Alpha"), 0);
    ASSERT_EQ(files.Merge(temp.module("one.pdf")), 0);
    // With one file the bookmark name is ignored and the file is copied unchanged.
    EXPECT_EQ(bytesOf(temp.path() / "one.pdf"), bytesOf(temp.path() / "a.pdf")) << "one file is copied";
    ASSERT_EQ(files.AddFile(makePdf(temp, "b", {"Bravo page", "Charlie page"}), std::nullopt, "Bravo"), 0);
    ASSERT_EQ(files.AddFile(makePdf(temp, "c", {"Delta page"})), 0);
    ASSERT_EQ(files.AddFile(makePdf(temp, "d", {"Echo page"}), std::nullopt, "Echo"), 0);
    ASSERT_EQ(files.Merge(temp.module("marked.pdf")), 0);
    EXPECT_TRUE(test::qpdfCheckPasses(temp.path() / "marked.pdf"));
    // a takes page 1 and opens unmarked, b starts at page 2, c has no name and is not marked at
    // page 4, and d starts at page 5.
    EXPECT_EQ(test::inspect(temp.path() / "marked.pdf", showOutline), "Bravo@2 Echo@5\n");

    files.Start(0);
    ASSERT_EQ(files.AddFile(temp.module("a.pdf"), std::nullopt, "Alpha"), 0);
    ASSERT_EQ(files.AddFile(temp.module("c.pdf"), std::nullopt, "Delta"), 0);
    ASSERT_EQ(files.Merge(temp.module("plain.pdf")), 0);
    EXPECT_EQ(test::inspect(temp.path() / "plain.pdf", showOutline), "\n") << "not asked for";
}

}  // namespace
}  // namespace krv
