#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/kits/preview/copies.h"
#include "platform/kits/preview/printer.h"
#include "platform/kits/preview/printer_sink.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "report_pages.h"

namespace krv::preview {
namespace {

TEST(Printing, ThreeCopiesGoToTheServiceAsOneJob) {
    testing::ReportPages report(2);
    PrinterSink sink;
    ScopedPrintService installed(sink);
    EXPECT_TRUE(SUPPORTED(kPrinterCopies));
    std::vector<std::string> pages = report.pages();
    int saved = printerCopies();
    EXPECT_EQ(HANDLECOPIES(pages, 3), 3);
    EXPECT_EQ(pages, report.pages());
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
    std::vector<std::string> pages = report.pages();
    EXPECT_EQ(HANDLECOPIES(pages, 3), 1);
    const std::string& first = report.pages()[0];
    const std::string& second = report.pages()[1];
    EXPECT_EQ(pages, (std::vector<std::string>{first, second, first, second, first, second}));
    printPages(pages, "PrintINReorder");
    setPrinterCopies(1);
    ASSERT_EQ(sink.jobs().size(), 1u);
    EXPECT_EQ(sink.jobs()[0].copies, 1);
}

TEST(Printing, WithoutAPrinterTheUserIsToldSo) {
    testing::ReportPages report(1);
    // No print server to ask, so no default destination: nothing can reach paper.
    const char* previous = std::getenv("CUPS_SERVER");
    std::string kept = previous ? previous : "";
    ::setenv("CUPS_SERVER", "/nonexistent/krv-cups.sock", 1);
    clearError();
    EXPECT_FALSE(CupsPrintService().print(report.pages(), 1, "PrintINReorder"));
    if (previous) ::setenv("CUPS_SERVER", kept.c_str(), 1);
    else ::unsetenv("CUPS_SERVER");
    EXPECT_EQ(threadError().text.rfind("No printer is configured.", 0), 0u) << threadError().text;
}

TEST(Printing, PagesBecomeOnePdfWithTheirSizes) {
    testing::ReportPages report(2);
    TempFolder folder("krv-printer-test");
    std::string pdf = (folder / "pages.pdf").string();
    std::string error;
    ASSERT_TRUE(pagesToPdf(report.pages(), pdf, error)) << error;
    std::ifstream in(pdf, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(pdf);
    EXPECT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("/Count 2"), std::string::npos);
    EXPECT_NE(bytes.find("/MediaBox [ 0 0 612 792 ]"), std::string::npos);

    EXPECT_FALSE(pagesToPdf({"/nonexistent/page.wmf"}, pdf, error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(pdf);
}

}  // namespace
}  // namespace krv::preview
