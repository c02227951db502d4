/*
 * Drives the page library end to end and checks its output with poppler's and qpdf's command-line
 * tools. The order of calls is: a document handle from PXC_NewDocumentEx; each page file loaded as
 * an image with PXC_AddImageExA; that image placed on a page made by PXC_AddPage; and the whole
 * saved with PXC_WriteDocumentExA and freed with PXC_ReleaseDocument. The tests also pin down the
 * failures: bad or missing page files, unknown or released handles, closed pages and refused
 * options. A last test loads pictures from PNG, JPEG and BMP files.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <fstream>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_page_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "tests/platform/kits/pdf/pdf_test_support.h"

namespace krv::pdf {
namespace {

using metafile::Orientation;
using test::quoted;
using test::run;

// Two portrait page files and one landscape page file carry Windows-1252 bytes, and pdftotext must
// return them as the expected Unicode text.
TEST(PdfPageLibrary, PageFilesBecomePagesOfRealTextWithEmbeddedSubsets) {
    TempFolder folder{"krv-pdf-test"};
    std::vector<std::filesystem::path> files = {
        test::writePageFile(folder.path() / "p1.wmf", {"Stock Valuation", "Caf\xE9 \x80 12.50"}),
        test::writePageFile(folder.path() / "p2.wmf", {"\x93Quoted\x94 \x91item\x92"}),
        test::writePageFile(folder.path() / "p3.wmf", {"Landscape totals"}, Orientation::Landscape),
    };
    std::filesystem::path pdf = folder.path() / "out.pdf";
    ASSERT_EQ(test::makePdf(files, pdf), 0) << pdfLastErrorText();

    // Sizes are in points: the portrait page files become 612 by 792, which is 8.5 by 11 inches at
    // 72 points per inch, and the landscape one swaps width and height.
    EXPECT_EQ(test::pageSizes(pdf), (std::vector<std::string>{"612x792", "612x792", "792x612"}));

    auto text = run("pdftotext -layout " + quoted(pdf) + " -");
    EXPECT_NE(text.output.find("Stock Valuation"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Café € 12.50"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("“Quoted” ‘item’"), std::string::npos) << text.output;
    EXPECT_NE(text.output.find("Landscape totals"), std::string::npos) << text.output;

    auto fonts = run("pdffonts " + quoted(pdf));
    EXPECT_NE(fonts.output.find("LiberationSans"), std::string::npos) << fonts.output;
    std::size_t rows = 0;
    // Every '+' in pdffonts' output is counted; a subsetted font's name carries a tag followed by
    // '+', so at least one is expected.
    for (std::size_t at = fonts.output.find('+'); at != std::string::npos; at = fonts.output.find('+', at + 1)) ++rows;
    EXPECT_GE(rows, 1u) << "subset prefix expected: " << fonts.output;
    EXPECT_EQ(fonts.output.find(" no  "), std::string::npos) << "every font embedded: " << fonts.output;

    // qpdf exits with 0 only when its check finds neither errors nor warnings.
    auto check = run("qpdf --check " + quoted(pdf));
    EXPECT_EQ(check.status, 0) << check.output;
}

TEST(PdfPageLibrary, BadPageFilesAreRefusedAndMakeNoPage) {
    TempFolder folder{"krv-pdf-test"};
    std::filesystem::path good = test::writePageFile(folder.path() / "good.wmf", {"x"});
    std::ofstream(folder.path() / "notes.wmf") << "not a page file at all, just words";
    // Makes a copy of the good page file that differs only in the two bytes zeroed at the given
    // offset. The checksum in bytes 20 and 21 is the XOR of the first ten little-endian 16-bit
    // words, and it is recomputed so that the copy is refused for the zeroed field and not for a
    // stale checksum.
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
    // Four ways to fail: a file that does not exist, a plain text file, and the two header copies
    // made above.
    std::filesystem::path files[] = {folder.path() / "missing.wmf", folder.path() / "notes.wmf",
                                     badHeader("zero-units.wmf", 14), badHeader("empty-box.wmf", 10)};

    PdfHandle document = 0;
    ASSERT_EQ(PXC_NewDocumentEx(&document), 0);
    for (const auto& file : files) {
        // Each file is tried both ways the loader is called, without and with room for a handle.
        // Both calls must fail, the error text must name the file, and the image handle must stay
        // 0.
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
    // The first release made the handle unknown, so releasing it again fails.
    EXPECT_LT(PXC_ReleaseDocument(document), 0);
}

TEST(PdfPageLibrary, CallsOnUnknownHandlesOrOutOfOrderFail) {
    TempFolder folder{"krv-pdf-test"};
    std::filesystem::path file = test::writePageFile(folder.path() / "p.wmf", {"x"});
    PdfHandle document = 0;
    ASSERT_EQ(PXC_NewDocumentEx(&document), 0);
    PdfHandle image = 0, first = 0, second = 0;
    ASSERT_EQ(PXC_AddImageExA(document, file.c_str(), &image, 1), 1);
    EXPECT_LT(PXC_PlaceImage(12345, image, 0, 792, 612, 792), 0);
    EXPECT_LT(PXC_AddPage(document, 0, 792, &first), 0);
    ASSERT_EQ(PXC_AddPage(document, 612, 792, &first), 0);
    ASSERT_EQ(PXC_AddPage(document, 612, 792, &second), 0);
    // Opening the second page closed the first, which no longer takes images while the second
    // does.
    EXPECT_LT(PXC_PlaceImage(first, image, 0, 792, 612, 792), 0) << "the first page is closed";
    EXPECT_EQ(PXC_PlaceImage(second, image, 0, 792, 612, 792), 0);
    EXPECT_EQ(PXC_ReleaseImage(document, image), 0);
    EXPECT_LT(PXC_PlaceImage(second, image, 0, 792, 612, 792), 0) << "a released image is gone";
    EXPECT_LT(PXC_ReleaseImage(document, image), 0);
    // Option values outside what the library accepts are refused: 2 for the embedding options and
    // 3 for a font's embedding, while 1 is taken.
    EXPECT_LT(PXC_SetEmbeddingOptions(document, 2, 0, 0), 0);
    EXPECT_LT(PXC_SetFontEmbeddA(document, "Arial", 3), 0);
    EXPECT_EQ(PXC_SetFontEmbeddA(document, "Arial", 1), 0);
    EXPECT_LT(PXC_WriteDocumentExA(document, (folder.path() / "no-folder" / "x.pdf").c_str(), 260, 0, ""), 0);
    EXPECT_EQ(PXC_ReleaseDocument(document), 0);
    EXPECT_LT(PXC_EndPage(second), 0) << "pages go with their document";
}

TEST(PdfPageLibrary, PicturesLoadFromPngJpegAndBmpFiles) {
    TempFolder folder{"krv-pdf-test"};
    // A PNG from cairo, a JPEG from poppler, a BMP from a bitmap record of a page file.
    cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 40, 20);
    ASSERT_EQ(cairo_surface_write_to_png(png, (folder.path() / "logo.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(png);
    std::filesystem::path pagePdf = folder.path() / "page.pdf";
    ASSERT_EQ(test::makePdf({test::writePageFile(folder.path() / "p.wmf", {"x"})}, pagePdf), 0);
    // pdftoppm with -singlefile writes scan.jpg, the page of the PDF made just above rendered at
    // 10 dots per inch.
    ASSERT_EQ(run("pdftoppm -jpeg -r 10 -singlefile " + quoted(pagePdf) + " " + quoted(folder.path() / "scan")).status, 0);
    std::vector<std::uint8_t> pixels(30 * 10 * 4, 0xFF);
    metafile::MetafileWriter writer;
    // One page holding a single bitmap record of 30 by 10 pixels at four bytes each, every byte
    // 0xFF.
    writer.beginPage(8500, 11000);
    ASSERT_TRUE(writer.bitmap({0, 0, 300, 100}, 30, 10, pixels));
    std::vector<std::uint8_t> page = writer.finish();
    // The bitmap record's device-independent bitmap starts 22 bytes into its parameters.
    std::vector<std::uint8_t> dib;
    // Walks the page's records after the 40 bytes of headers. Each record's size is read from its
    // first three bytes as 16-bit words and doubled to get bytes, its function number comes from
    // bytes 4 and 5, and its parameters start at byte 6. For example, a record of size 20 spans 40
    // bytes, so the next record starts 40 bytes on.
    for (std::size_t at = 40; at + 6 < page.size();) {
        std::size_t size = 2 * (page[at] | page[at + 1] << 8 | page[at + 2] << 16);
        if ((page[at + 4] | page[at + 5] << 8) == metafile::Function::StretchDib) {
            dib.assign(page.begin() + at + 6 + 22, page.begin() + at + size);
        }
        at += size;
    }
    ASSERT_FALSE(dib.empty());
    // A 14-byte BMP file header goes in front: 'BM', the file size, four reserved zero bytes, and
    // the offset of the pixels, which assumes a 40-byte info header with no colour table.
    std::uint32_t fileSize = 14 + dib.size(), pixelsAt = 14 + 40;
    std::vector<std::uint8_t> bmp = {'B', 'M'};
    for (std::uint32_t v : {fileSize, 0u, pixelsAt}) {
        for (int b = 0; b < 4; ++b) bmp.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
    bmp.insert(bmp.end(), dib.begin(), dib.end());
    std::ofstream(folder.path() / "bin.bmp", std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), bmp.size());

    PdfHandle document = 0, pageHandle = 0;
    ASSERT_EQ(PXC_NewDocumentEx(&document), 0);
    ASSERT_EQ(PXC_AddPage(document, 612, 792, &pageHandle), 0);
    // Each picture is loaded and placed in the same 144 by 72 point box with its left top at 72,
    // 720, using makePdf's left, top, width, height order.
    for (const char* name : {"logo.png", "scan.jpg", "bin.bmp"}) {
        std::string file = (folder.path() / name).string();
        ASSERT_EQ(PXC_AddImageExA(document, file.c_str(), nullptr, 0), 1) << name << ": " << pdfLastErrorText();
        PdfHandle image = 0;
        ASSERT_EQ(PXC_AddImageExA(document, file.c_str(), &image, 1), 1);
        EXPECT_EQ(PXC_PlaceImage(pageHandle, image, 72, 720, 144, 72), 0);
    }
    std::filesystem::path pdf = folder.path() / "pictures.pdf";
    ASSERT_EQ(PXC_WriteDocumentExA(document, pdf.c_str(), 260, 0, ""), 0) << pdfLastErrorText();
    EXPECT_EQ(PXC_ReleaseDocument(document), 0);
    std::string images = run("pdfimages -list " + quoted(pdf)).output;
    // pdfimages lists each image's width and height: 40 by 20 is the PNG and 30 by 10 the BMP,
    // while the JPEG must keep its own encoding.
    EXPECT_NE(images.find("   40    20 "), std::string::npos) << images;
    EXPECT_NE(images.find(" jpeg "), std::string::npos) << "the JPEG is embedded as it is: " << images;
    EXPECT_NE(images.find("   30    10 "), std::string::npos) << images;
}

}  // namespace
}  // namespace krv::pdf
