/*
 * Implements the PDF test helpers on top of the page and tools libraries. makePdf follows the
 * report output's order of calls for each page file, and readDocument opens the result in the
 * tools library. Both report failures through gtest expectations, so a broken step marks the
 * calling test failed without stopping it.
 */
#include "tests/platform/kits/pdf/pdf_test_support.h"

#include <fstream>

#include <gtest/gtest.h>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_page_library.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/utf8.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "tests/support/text_page_file.h"

namespace krv::pdf::test {

std::u16string wide(const std::string& text) { return utf8::toUtf16(text); }

PdfHandle readDocument(const std::filesystem::path& pdf) {
    PdfHandle document = 0;
    EXPECT_EQ(PXCp_Init(&document), 0);
    std::int32_t result = PXCp_ReadDocumentW(document, wide(pdf.string()).c_str(), 0);
    EXPECT_EQ(result, 0) << pdfLastErrorText();
    // A failed read returns 0 and not the handle made by PXCp_Init.
    return result == 0 ? document : 0;
}

std::filesystem::path writePageFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    metafile::Orientation orientation) {
    krv::test::writeTextPage(path, lines, 8500, 11000, orientation);
    return path;
}

std::int32_t makePdf(const std::vector<std::filesystem::path>& pageFiles, const std::filesystem::path& pdf) {
    PdfHandle document = 0;
    EXPECT_EQ(PXC_NewDocumentEx(&document), 0);
    for (const std::filesystem::path& file : pageFiles) {
        metafile::Metafile page;
        std::string error;
        EXPECT_TRUE(metafile::readMetafile(file, page, error)) << error;
        // The page size in points is the file's size in inches times 72; for example, 8.5 inches
        // gives 612.
        double width = page.widthInches() * 72;
        double height = page.heightInches() * 72;
        EXPECT_EQ(PXC_AddImageExA(document, file.c_str(), nullptr, 0), 1);
        PdfHandle image = 0;
        EXPECT_EQ(PXC_AddImageExA(document, file.c_str(), &image, 1), 1);
        PdfHandle pageHandle = 0;
        EXPECT_EQ(PXC_AddPage(document, width, height, &pageHandle), 0);
        // The image is placed from the left edge at the page's top and spans the full width and
        // height.
        EXPECT_EQ(PXC_PlaceImage(pageHandle, image, 0, height, width, height), 0);
        EXPECT_EQ(PXC_EndPage(pageHandle), 0);
    }
    std::int32_t result = PXC_WriteDocumentExA(document, pdf.c_str(), 260, 0, "");
    // The document is released whether or not the write worked, and only the write result is
    // returned.
    EXPECT_EQ(PXC_ReleaseDocument(document), 0);
    return result;
}

}  // namespace krv::pdf::test
