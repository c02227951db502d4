#include <gtest/gtest.h>

#include <fstream>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_page_library.h"
#include "tests/platform/kits/pdf/pdf_test_support.h"
#include "tests/platform/runtime/report/metafile/temp_folder.h"

namespace krv::pdf {
namespace {

using metafile::Orientation;
using metafile::TempFolder;
using test::quoted;
using test::run;

TEST(PdfPageLibrary, PageFilesBecomePagesOfRealTextWithEmbeddedSubsets) {
    TempFolder folder;
    std::vector<std::filesystem::path> files = {
        test::writePageFile(folder.path() / "p1.wmf", {"Stock Valuation", "Caf\xE9 \x80 12.50"}),
        test::writePageFile(folder.path() / "p2.wmf", {"\x93Quoted\x94 \x91item\x92"}),
        test::writePageFile(folder.path() / "p3.wmf", {"Landscape totals"}, Orientation::Landscape),
    };
    std::filesystem::path pdf = folder.path() / "out.pdf";
    ASSERT_EQ(test::makePdf(files, pdf), 0) << pdfLastErrorText();

    EXPECT_EQ(test::pageSizes(pdf), (std::vector<std::string>{"612x792", "612x792", "792x612"}));

    auto text = run("pdftotext -layout " + quoted(pdf) + " -");
    EXPECT_NE(text.output.find("Stock Valuation"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Café € 12.50"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("“Quoted” ‘item’"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Landscape totals"), std::string::npos) << text.output;

    auto fonts = run("pdffonts " + quoted(pdf));
    EXPECT_NE(fonts.output.find("LiberationSans"), std::string::npos) << fonts.output;
    std::size_t rows = 0;
    for (std::size_t at = fonts.output.find('+'); at != std::string::npos; at = fonts.output.find('+', at + 1)) ++rows;
    EXPECT_GE(rows, 1u) << "subset prefix expected: " << fonts.output;
    EXPECT_EQ(fonts.output.find(" no  "), std::string::npos) << "every font embedded: " << fonts.output;

    auto check = run("qpdf --check " + quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(PdfPageLibrary, BadPageFilesAreRefusedAndMakeNoPage) {
    TempFolder folder;
    std::filesystem::path good = test::writePageFile(folder.path() / "good.wmf", {"x"});
    std::ofstream(folder.path() / "notes.wmf") << "not a page file at all, just words";
    auto badHeader = [&](const char* name, std::size_t at) {
        std::ifstream in(good, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        bytes[at] = bytes[at + 1] = 0;
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i < 20; i += 2) {
            checksum ^= static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[i]) | (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
        }
        bytes[20] = static_cast<char>(checksum & 0xFF);
        bytes[21] = static_cast<char>(checksum >> 8);
        std::ofstream(folder.path() / name, std::ios::binary).write(bytes.data(), bytes.size());
        return folder.path() / name;
    };
    std::filesystem::path files[] = {folder.path() / "missing.wmf", folder.path() / "notes.wmf",
                                     badHeader("zero-units.wmf", 14), badHeader("empty-box.wmf", 10)};

    PdfHandle document = 0;
    ASSERT_EQ(PXC_NewDocumentEx(&document), 0);
    for (const auto& file : files) {
        EXPECT_LT(PXC_AddImageExA(document, file.c_str(), nullptr, 0), 0) << file;
        EXPECT_NE(pdfLastErrorText().find(file.filename().string()), std::string::npos) << pdfLastErrorText();
        PdfHandle image = 0;
        EXPECT_LT(PXC_AddImageExA(document, file.c_str(), &image, 1), 0);
        EXPECT_EQ(image, 0);
    }
    // Nothing was drawn, so there is nothing to write and no file appears.
    EXPECT_LT(PXC_WriteDocumentExA(document, (folder.path() / "out.pdf").c_str(), 260, 0, ""), 0);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "out.pdf"));
    EXPECT_EQ(PXC_ReleaseDocument(document), 0);
    EXPECT_LT(PXC_ReleaseDocument(document), 0);
}

TEST(PdfPageLibrary, CallsOnUnknownHandlesOrOutOfOrderFail) {
    TempFolder folder;
    std::filesystem::path file = test::writePageFile(folder.path() / "p.wmf", {"x"});
    PdfHandle document = 0;
    ASSERT_EQ(PXC_NewDocumentEx(&document), 0);
    PdfHandle image = 0, first = 0, second = 0;
    ASSERT_EQ(PXC_AddImageExA(document, file.c_str(), &image, 1), 1);
    EXPECT_LT(PXC_PlaceImage(12345, image, 0, 792, 612, 792), 0);
    EXPECT_LT(PXC_AddPage(document, 0, 792, &first), 0);
    ASSERT_EQ(PXC_AddPage(document, 612, 792, &first), 0);
    ASSERT_EQ(PXC_AddPage(document, 612, 792, &second), 0);
    EXPECT_LT(PXC_PlaceImage(first, image, 0, 792, 612, 792), 0) << "the first page is closed";
    EXPECT_EQ(PXC_PlaceImage(second, image, 0, 792, 612, 792), 0);
    EXPECT_LT(PXC_SetEmbeddingOptions(document, 2, 0, 0), 0);
    EXPECT_LT(PXC_SetFontEmbeddA(document, "Arial", 3), 0);
    EXPECT_EQ(PXC_SetFontEmbeddA(document, "Arial", 1), 0);
    EXPECT_LT(PXC_WriteDocumentExA(document, (folder.path() / "no-folder" / "x.pdf").c_str(), 260, 0, ""), 0);
    EXPECT_EQ(PXC_ReleaseDocument(document), 0);
    EXPECT_LT(PXC_EndPage(second), 0) << "pages go with their document";
}

}  // namespace
}  // namespace krv::pdf
