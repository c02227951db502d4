/*
 * Tests signing in the tools library with a PFX certificate file made once for the whole suite.
 * Each test makes a document through the fixture and signs it, either straight from the file or
 * through a loaded certificate handle, then writes it. The result is checked with a signature
 * report, the field list, the page texts, qpdf, and pages rendered to PNG. The cases cover a
 * visible field with a picture, reuse and release of a loaded certificate, signing under each
 * protection level, and signings that fail but leave the document writable unsigned.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/platform/kits/pdf/pdf_test_support.h"
#include "tests/support/pdf_signatures.h"

namespace krv::pdf {
namespace {

using test::quoted;
using test::run;
using test::wide;

// The certificate's password; the tests also pass it as the literal u"right-pw", so the two must
// match.
constexpr const char* password = "right-pw";

class PdfSigning : public ::testing::Test {
protected:
    // The certificate is made once for every test in the suite, and its folder lives until
    // TearDownTestSuite deletes it.
    static void SetUpTestSuite() {
        certificateFolder = new TempFolder("krv-signing-cert");
        pfx = krv::test::makeTestCertificate(certificateFolder->path(), "Test Signer", password);
    }
    static void TearDownTestSuite() {
        delete certificateFolder;
        certificateFolder = nullptr;
    }

    // A document of one page per text, read into the tools library.
    PdfHandle document(const std::vector<std::string>& pageTexts) {
        // Every call writes made.pdf and the p0.wmf files onward again, so a later document
        // replaces an earlier one's files.
        std::vector<std::filesystem::path> pages;
        for (std::size_t i = 0; i < pageTexts.size(); ++i) {
            pages.push_back(test::writePageFile(folder.path() / ("p" + std::to_string(i) + ".wmf"), {pageTexts[i]}));
        }
        std::filesystem::path pdf = folder.path() / "made.pdf";
        EXPECT_EQ(test::makePdf(pages, pdf), 0) << pdfLastErrorText();
        return test::readDocument(pdf);
    }

    std::int32_t write(PdfHandle handle, const std::filesystem::path& pdf) {
        return PXCp_WriteDocumentW(handle, wide(pdf.string()).c_str(), 2, 0);
    }

    // Reason, location and contact are fixed. An empty picture path is accepted and signs without
    // a picture.
    static std::int32_t signWithFile(PdfHandle handle, const std::filesystem::path& file, const char16_t* secret,
                                     std::int32_t page, const PdfRect& rect, const char16_t* image = u"") {
        return PXCp_SignDocumentUsingPFXW(handle, wide(file.string()).c_str(), secret, page, &rect, u"Approved",
                                          u"Zürich", u"office@example.com", image, 0);
    }

    inline static TempFolder* certificateFolder = nullptr;
    inline static std::filesystem::path pfx;
    TempFolder folder{"krv-signing-test"};
};

// The whole file as bytes, or empty if it cannot be opened.
std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The colours of a page rendered at 72 dots per inch, so that a pixel is a point.
struct RenderedPage {
    cairo_surface_t* image;
    ~RenderedPage() { cairo_surface_destroy(image); }
    // Whether a strongly red pixel lies within the box (points from the page's bottom left).
    bool redWithin(double left, double bottom, double right, double top) const {
        // Checks each pixel's centre, flipping rows so that y counts up from the bottom; on a page
        // 792 pixels high, row 0 has its centre at 791.5. Strongly red means red above 200 with
        // green and blue below 60.
        int width = cairo_image_surface_get_width(image), height = cairo_image_surface_get_height(image);
        int stride = cairo_image_surface_get_stride(image);
        const unsigned char* data = cairo_image_surface_get_data(image);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const unsigned char* pixel =
                    data + static_cast<std::ptrdiff_t>(y) * stride + static_cast<std::ptrdiff_t>(x) * 4;  // B, G, R, A
                bool red = pixel[2] > 200 && pixel[1] < 60 && pixel[0] < 60;
                double px = x + 0.5, py = height - y - 0.5;
                if (red && px >= left && px <= right && py >= bottom && py <= top) return true;
            }
        }
        return false;
    }
};

// Renders one page, counted from 1 as pdftoppm takes it, to rendered.png beside the PDF; each call
// overwrites that file.
RenderedPage render(const std::filesystem::path& pdf, int page) {
    std::filesystem::path out = pdf.parent_path() / "rendered";
    run("pdftoppm -r 72 -png -singlefile -f " + std::to_string(page) + " -l " + std::to_string(page) + " " +
        quoted(pdf) + " " + quoted(out));
    return {cairo_image_surface_create_from_png((out.string() + ".png").c_str())};
}

TEST_F(PdfSigning, ACertificateFileSignsTheWholeFileWithAVisibleFieldOnTheChosenPage) {
    // A red picture shown beside the texts.
    std::filesystem::path picture = folder.path() / "seal.png";
    cairo_surface_t* seal = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
    cairo_t* cr = cairo_create(seal);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(seal, picture.c_str());
    cairo_surface_destroy(seal);

    PdfHandle handle = document({"First page", "Second page", "Third page"});
    const PdfRect rect{300, 200, 500, 140};  // top and bottom either way round
    // Page 1, counted from 0, is the second page: its text must show the signer, date, reason,
    // location and contact, and pdftoppm renders it as page 2 below.
    ASSERT_EQ(signWithFile(handle, pfx, u"right-pw", 1, rect, wide(picture.string()).c_str()), 0) << pdfLastErrorText();
    std::filesystem::path pdf = folder.path() / "signed.pdf";
    ASSERT_EQ(write(handle, pdf), 0) << pdfLastErrorText();

    std::string report = krv::test::signatureReport(pdf);
    EXPECT_TRUE(krv::test::signedWhole(report)) << report;
    EXPECT_NE(report.find("Test Signer"), std::string::npos) << report;
    EXPECT_NE(report.find("adbe.pkcs7.detached"), std::string::npos) << report;
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
    std::vector<std::string> texts = test::pageTexts(pdf);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "First page");
    EXPECT_EQ(texts[2], "Third page");
    for (const char* shown : {"Second page", "Digitally signed by Test Signer", "Date: ", "Reason: Approved",
                              "Location: Zürich", "Contact: office@example.com"}) {
        EXPECT_NE(texts[1].find(shown), std::string::npos) << shown << " in " << texts[1];
    }

    std::vector<krv::test::SignatureField> fields = krv::test::signatureFields(pdf);
    ASSERT_EQ(fields.size(), 1u);
    EXPECT_EQ(fields[0].page, 1);
    EXPECT_EQ(fields[0].rect, (std::vector<double>{300, 140, 500, 200}));
    EXPECT_EQ(fields[0].reason, "Approved");
    EXPECT_EQ(fields[0].location, "Zürich");
    EXPECT_EQ(fields[0].contact, "office@example.com");
    EXPECT_TRUE(render(pdf, 2).redWithin(300, 140, 500, 200)) << "the picture shows in the rectangle";
    EXPECT_FALSE(render(pdf, 1).redWithin(0, 0, 1000, 1000));
    EXPECT_FALSE(render(pdf, 3).redWithin(0, 0, 1000, 1000));

    // The file as written comes first, untouched: a byte changed in it breaks the signature.
    std::string bytes = contentOf(pdf);
    std::size_t firstEnd = bytes.find("%%EOF");
    ASSERT_LT(firstEnd, bytes.rfind("%%EOF")) << "the signature is an update appended to the file";
    // One past the first newline is the second line's '%', so this is the byte after it. Flipping
    // its low bit changes a byte the signature covers, so the report must no longer call the
    // signature valid.
    std::size_t header = bytes.find('\n') + 2;  // inside the binary comment of the file's second line
    bytes[header] = static_cast<char>(bytes[header] ^ 1);
    std::filesystem::path changed = folder.path() / "changed.pdf";
    std::ofstream(changed, std::ios::binary) << bytes;
    report = krv::test::signatureReport(changed);
    EXPECT_EQ(report.find("Signature is Valid."), std::string::npos) << report;
}

TEST_F(PdfSigning, ALoadedCertificateSignsUntilItIsReleased) {
    // One loaded certificate handle signs two documents in turn, each on page 0 with the zeroed
    // rectangle.
    std::int32_t certificate = 0;
    ASSERT_EQ(PXCp_LoadCertificateFromPfxW(wide(pfx.string()).c_str(), u"right-pw", &certificate), 0)
        << pdfLastErrorText();
    const PdfRect invisible{};
    for (const char* name : {"one.pdf", "two.pdf"}) {
        PdfHandle handle = document({"Page"});
        ASSERT_EQ(PXCp_SignDocumentW(handle, certificate, 0, &invisible, u"", u"", u"", u"", 0), 0)
            << pdfLastErrorText();
        std::filesystem::path pdf = folder.path() / name;
        ASSERT_EQ(write(handle, pdf), 0) << pdfLastErrorText();
        std::string report = krv::test::signatureReport(pdf);
        EXPECT_TRUE(krv::test::signedWhole(report)) << report;
        EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
    }
    // After release, the handle is unknown both to signing and to a second release; the unwritten
    // document is deleted by hand.
    EXPECT_EQ(PXCp_ReleaseCertificate(certificate), 0);
    PdfHandle handle = document({"Page"});
    EXPECT_EQ(PXCp_SignDocumentW(handle, certificate, 0, &invisible, u"", u"", u"", u"", 0), kPdfErrorHandle);
    EXPECT_EQ(PXCp_ReleaseCertificate(certificate), kPdfErrorHandle);
    EXPECT_EQ(PXCp_Delete(handle), 0);
}

TEST_F(PdfSigning, AProtectedFileIsSignedUnderItsProtection) {
    // The update's strings and streams are encrypted as the file's own: the texts of the
    // field and the drawn look read back only through the file's key.
    struct Case {
        const char* what;
        std::int32_t level, keyLength;
    } cases[] = {
        {"RC4, 40-bit key", kSecurityRc4, 40},
        {"RC4, 128-bit key", kSecurityRc4, 128},
        {"AES-128", kSecurityAes128, 128},
        {"AES-256", kSecurityAes256, 256},
    };
    const PdfRect rect{300, 200, 500, 140};
    // For each level, a two-page document is protected, given the key length matching the level,
    // and signed on its second page.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfHandle handle = document({"Page one", "Page two"});
        ASSERT_EQ(PXCp_EnableSecurityEx(handle, c.level, "user-pw", "owner-pw"), 0);
        ASSERT_EQ(PXCp_SetPermissions(handle, c.keyLength, kAllowPrint), 0);
        ASSERT_EQ(signWithFile(handle, pfx, u"right-pw", 1, rect), 0) << pdfLastErrorText();
        std::filesystem::path pdf = folder.path() / "protected.pdf";
        ASSERT_EQ(write(handle, pdf), 0) << pdfLastErrorText();

        std::string report = krv::test::signatureReport(pdf, "user-pw");
        EXPECT_TRUE(krv::test::signedWhole(report)) << report;
        // Without the user password, the report cannot verify the signature.
        EXPECT_FALSE(krv::test::signedWhole(krv::test::signatureReport(pdf))) << "nothing opens without a password";
        EXPECT_EQ(run("qpdf --check --password=user-pw " + quoted(pdf)).status, 0);
        std::vector<krv::test::SignatureField> fields = krv::test::signatureFields(pdf, "user-pw");
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].page, 1);
        EXPECT_EQ(fields[0].reason, "Approved");
        EXPECT_EQ(fields[0].location, "Zürich");
        std::vector<std::string> texts = test::pageTexts(pdf, "user-pw");
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_NE(texts[1].find("Location: Zürich"), std::string::npos) << texts[1];
        EXPECT_EQ(contentOf(pdf).find("Approved"), std::string::npos) << "no text of the update in the clear";
    }

    // A file read with its password keeps its protection and is signed under it.
    std::filesystem::path pdf = folder.path() / "protected.pdf", resigned = folder.path() / "resigned.pdf";
    // The file is protected with AES-128, written, and read back with the user password. Signing
    // it and writing it again must keep that protection, which qpdf shows as R = 4, the AES-128
    // revision.
    PdfHandle protector = document({"Page one"});
    ASSERT_EQ(PXCp_EnableSecurityEx(protector, kSecurityAes128, "user-pw", "owner-pw"), 0);
    ASSERT_EQ(write(protector, pdf), 0) << pdfLastErrorText();
    PdfHandle reader = 0;
    ASSERT_EQ(PXCp_Init(&reader), 0);
    ASSERT_EQ(PXCp_ReadDocumentW(reader, wide(pdf.string()).c_str(), 0), kPdfPasswordNeeded);
    ASSERT_EQ(PXCp_CheckPassword(reader, "user-pw", 7), kPdfUserPassword);
    ASSERT_EQ(PXCp_FinishReadDocument(reader, 0), 0);
    ASSERT_EQ(signWithFile(reader, pfx, u"right-pw", 0, rect), 0) << pdfLastErrorText();
    ASSERT_EQ(write(reader, resigned), 0) << pdfLastErrorText();
    std::string report = krv::test::signatureReport(resigned, "user-pw");
    EXPECT_TRUE(krv::test::signedWhole(report)) << report;
    EXPECT_NE(run("qpdf --show-encryption --password=user-pw " + quoted(resigned)).output.find("R = 4"),
              std::string::npos);
}

TEST_F(PdfSigning, ASigningThatFailsLeavesTheFileToBeWrittenUnsigned) {
    std::filesystem::path damaged = folder.path() / "damaged.pfx";
    std::string good = contentOf(pfx);
    // The damaged certificate is the first half of the good file's bytes.
    std::ofstream(damaged, std::ios::binary) << good.substr(0, good.size() / 2);
    std::filesystem::path notAPicture = folder.path() / "picture.png";
    std::ofstream(notAPicture) << "not a picture";
    const PdfRect rect{50, 100, 250, 50};
    struct Case {
        const char* what;
        std::filesystem::path file;
        const char16_t* password;
        std::int32_t page;
        std::filesystem::path picture;
    } cases[] = {
        {"a wrong password", pfx, u"wrong-pw", 0, {}},
        {"a damaged certificate file", damaged, u"right-pw", 0, {}},
        {"a missing certificate file", folder.path() / "missing.pfx", u"right-pw", 0, {}},
        {"a page the document does not have", pfx, u"right-pw", 2, {}},
        {"a picture that does not read", pfx, u"right-pw", 0, notAPicture},
    };
    // Each failure must return a negative code with an error text that names neither password. It
    // must also leave the document writable unsigned with both its pages.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PdfHandle handle = document({"Page one", "Page two"});
        // Cases without a picture pass an empty path, which becomes an empty string.
        EXPECT_LT(signWithFile(handle, c.file, c.password, c.page, rect, wide(c.picture.string()).c_str()), 0);
        EXPECT_FALSE(pdfLastErrorText().empty());
        for (const char* password : {"right-pw", "wrong-pw"})
            EXPECT_EQ(pdfLastErrorText().find(password), std::string::npos) << "no password in " << pdfLastErrorText();
        std::filesystem::path pdf = folder.path() / "unsigned.pdf";
        ASSERT_EQ(write(handle, pdf), 0) << pdfLastErrorText();
        std::string report = krv::test::signatureReport(pdf);
        EXPECT_TRUE(krv::test::unsignedFile(report)) << report;
        EXPECT_EQ(test::pageTexts(pdf).size(), 2u);
    }
    std::int32_t certificate = 0;
    // A load with the wrong password fails and leaves the handle at 0.
    EXPECT_LT(PXCp_LoadCertificateFromPfxW(wide(pfx.string()).c_str(), u"wrong-pw", &certificate), 0);
    EXPECT_EQ(certificate, 0);
}

}  // namespace
}  // namespace krv::pdf
