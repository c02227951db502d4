/*
 * Tests printing through a print service. A PrinterSink installed by ScopedPrintService records
 * each job's copies, name, pages and page text, while CupsPrintService is run against a print
 * server that does not exist. HANDLECOPIES decides whether the service makes the copies or the
 * page queue is repeated, printPages sends the queue as one job, and pagesToPdf turns page files
 * into one PDF. The printer copy count is shared state, so tests that change it set it back.
 */
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/kits/preview/copies.h"
#include "platform/kits/preview/printer.h"
#include "platform/kits/preview/printer_sink.h"
#include "platform/runtime/core/spooled_rows.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/desktop.h"
#include "report_pages.h"

namespace krv::preview {
namespace {

TEST(Printing, ThreeCopiesGoToTheServiceAsOneJob) {
    testing::ReportPages report(2);
    PrinterSink sink;
    ScopedPrintService installed(sink);
    // SUPPORTED(kPrinterCopies) follows the installed sink, which can copy by default and cannot
    // when built with false.
    EXPECT_TRUE(SUPPORTED(kPrinterCopies));
    SpooledRows pages = report.report().pageQueue();
    int saved = printerCopies();
    // With copies supported, the count is returned for the service to use and the queue is left as
    // it was.
    EXPECT_EQ(HANDLECOPIES(pages, 3), 3);
    EXPECT_EQ(pages.toVector(), report.pages());
    EXPECT_TRUE(printPages(pages, "PrintINReorder"));
    setPrinterCopies(saved);
    ASSERT_EQ(sink.jobs().size(), 1u);
    const PrinterSink::Job& job = sink.jobs()[0];
    EXPECT_EQ(job.copies, 3);
    EXPECT_EQ(job.jobName, "PrintINReorder");
    EXPECT_EQ(job.pages, report.pages());
    EXPECT_EQ(job.pageLines[1], (std::vector<std::string>{"Item Reorder Report", "Detail of page 2"}));
}

TEST(Printing, APrinterThatCannotCopyGetsTheSetRepeated) {
    testing::ReportPages report(2);
    PrinterSink sink(false);
    ScopedPrintService installed(sink);
    EXPECT_FALSE(SUPPORTED(kPrinterCopies));
    SpooledRows pages = report.report().pageQueue();
    // Without copy support the result is 1, and the queue holds the whole set three times over, in
    // order.
    EXPECT_EQ(HANDLECOPIES(pages, 3), 1);
    const std::string first = report.pages()[0];
    const std::string second = report.pages()[1];
    EXPECT_EQ(pages.toVector(), (std::vector<std::string>{first, second, first, second, first, second}));
    EXPECT_EQ(report.pages(), (std::vector<std::string>{first, second})) << "the report keeps its own list";
    printPages(pages, "PrintINReorder");
    setPrinterCopies(1);
    ASSERT_EQ(sink.jobs().size(), 1u);
    EXPECT_EQ(sink.jobs()[0].copies, 1);
}

// No print server to ask, so no default destination: nothing can reach paper.
class WithoutAPrinter : public ::testing::Test {
protected:
    // Points CUPS at a socket that does not exist, so no default printer can be found.
    void SetUp() override { ::setenv("CUPS_SERVER", "/nonexistent/krv-cups.sock", 1); }
    void TearDown() override {
        if (previous_) ::setenv("CUPS_SERVER", kept_.c_str(), 1);
        else ::unsetenv("CUPS_SERVER");
        // Clears the desktop's handler so a later test does not call a lambda whose captured
        // locals are gone.
        ui::Desktop::current().fileToPrint = nullptr;
    }

    testing::ReportPages report{1};

private:
    // Read when the fixture is built, before SetUp changes the variable.
    const char* previous_ = std::getenv("CUPS_SERVER");
    // Copied at once, since a later setenv may change the string that getenv pointed to.
    std::string kept_ = previous_ ? previous_ : "";
};

TEST_F(WithoutAPrinter, TheUserIsToldSo) {
    // Clears earlier errors so the text checked comes from this print.
    clearError();
    EXPECT_FALSE(CupsPrintService().print(report.report().pageQueue(), 1, "PrintINReorder"));
    EXPECT_EQ(threadError().text.rfind("No printer is configured.", 0), 0u) << threadError().text;
}

// A person at a browser gets the pages as a PDF for the browser's own print dialog.
TEST_F(WithoutAPrinter, ABrowserDesktopIsHandedThePdfToPrint) {
    std::string offered, name;
    // A desktop that can take a file to print gets the pages as a PDF, with the job name plus .pdf
    // as the suggested name.
    ui::Desktop::current().fileToPrint = [&](const std::string& path, const std::string& suggested) {
        offered = path;
        name = suggested;
    };
    clearError();
    EXPECT_TRUE(CupsPrintService().print(report.report().pageQueue(), 1, "PrintINReorder")) << threadError().text;
    EXPECT_EQ(name, "PrintINReorder.pdf");
    std::ifstream pdf(offered, std::ios::binary);
    std::string head(5, '\0');
    pdf.read(head.data(), 5);
    EXPECT_EQ(head, "%PDF-") << offered;   // kept after the print's own folder is gone
    // The PDF outlives the print's own folder, so the test removes it itself.
    std::remove(offered.c_str());
}

TEST(Printing, PagesBecomeOnePdfWithTheirSizes) {
    testing::ReportPages report(2);
    TempFolder folder("krv-printer-test");
    std::string pdf = (folder / "pages.pdf").string();
    std::string error;
    ASSERT_TRUE(pagesToPdf(report.report().pageQueue(), pdf, error)) << error;
    std::ifstream in(pdf, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    // "/Count 2" is the page count in the PDF's page tree, one page for each page file.
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    // 612 by 792 points is letter paper at 72 points per inch, that is 8.5 by 11 inches.
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);

    SpooledRows missing;
    missing.add("/nonexistent/page.wmf");
    // A page file that cannot be read makes the whole conversion fail, with a reason left in
    // error.
    EXPECT_FALSE(pagesToPdf(missing, pdf, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace krv::preview
