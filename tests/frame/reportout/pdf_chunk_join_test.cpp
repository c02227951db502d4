// Chunk files are joined by the page library's joiner, or, when they are written in a form it
// does not read (as another cairo may write them), by the merge that joins batches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/reportout/pdf_page_chunks.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/runtime/core/paths.h"
#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/pdf_reading.h"

namespace krv {
namespace {

using test::PdfReportWriterTest;

class PdfChunkJoinTest : public PdfReportWriterTest {
protected:
    // A PDF of `texts`, one page each, as the writer makes one document; with object and
    // cross-reference streams when `streams`.
    std::filesystem::path chunkFile(const std::string& name, const std::vector<std::vector<std::string>>& texts,
                                    bool streams) {
        PageFileQueue pages = pagesOf(texts);
        PdfReportWriter own;  // a writer names its output once
        own.Init(report, temp.module(name), std::nullopt, 1, 0);
        EXPECT_EQ(own.Generate(pages, 0, 0, 0), 1);
        if (!streams) return native(name + ".pdf");
        std::filesystem::path rewritten = native(name + " streams.pdf");
        test::runCommand("qpdf --object-streams=generate " + test::quoted(native(name + ".pdf")) + " " +
                         test::quoted(rewritten));
        return rewritten;
    }
};

TEST_F(PdfChunkJoinTest, PagesComeInOrderWhicheverWayTheFilesAreWritten) {
    for (const bool streams : {false, true}) {
        SCOPED_TRACE(streams ? "object streams" : "classic table");
        const std::vector<std::filesystem::path> files = {
            chunkFile("First", {{"Chunk one page one"}, {"Chunk one page two"}}, streams),
            chunkFile("Second", {{"Chunk two page one"}}, streams)};
        const std::filesystem::path joined = native("Joined.pdf");
        ASSERT_EQ(joinChunkFiles(files, modulePath(joined.string())), pdfOk) << pdf::pdfLastErrorText();
        EXPECT_EQ(test::pageTexts(joined),
                  (std::vector<std::string>{"Chunk one page one", "Chunk one page two", "Chunk two page one"}));
        std::filesystem::remove(joined);
    }
}

TEST_F(PdfChunkJoinTest, ADamagedFileFailsTheJoinAndLeavesNothing) {
    const std::filesystem::path damaged = native("Damaged.pdf");
    std::ofstream(damaged) << "%PDF-1.5\nnot the rest of a PDF";
    const std::vector<std::filesystem::path> files = {chunkFile("Whole", {{"A whole page"}}, true), damaged};
    const std::filesystem::path joined = native("Joined.pdf");
    EXPECT_EQ(joinChunkFiles(files, modulePath(joined.string())), pdfFailed);
    EXPECT_FALSE(std::filesystem::exists(joined));
}

}  // namespace
}  // namespace krv
