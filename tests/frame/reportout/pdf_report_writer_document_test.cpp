/*
 * Runs PdfReportWriter end to end on page files in the fixture's temporary folder, then checks the
 * PDFs it writes with outside tools (qpdf, pdftotext, the signature helpers). The areas covered
 * are protection, signing, overlays, and how output files are split and named. Each case follows
 * the same cycle: init, set the writer's fields, Generate, inspect, then Reset before the next
 * case. Because of that cycle, settings and output lists from one case do not carry into the next.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frame/reportout/pdf_tools_document.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/utf8.h"
#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/pdf_signatures.h"

namespace krv {
namespace {

using pdf::kSecurityAes128;
using pdf::kSecurityAes256;
using pdf::kSecurityRc4;

class PdfWriterDocumentTest : public test::PdfReportWriterTest {
protected:
    // Keeps only names ending in ".pdf" from the folder's listing, in the order the listing gives
    // them.
    std::vector<std::string> pdfFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : temp.files()) {
            if (name.ends_with(".pdf")) names.push_back(name);
        }
        return names;
    }
    // Queues a marker definition: its type, a user value, and the prefix that page texts carry to
    // mark a name or a bookmark.
    void mark(std::int32_t type, std::int32_t user, const char* marker) {
        writer.WPAR->WMFMARKQ->add(WmfMarkerRow{type, user, std::string_view(marker)});
    }
    // Names queued here are taken in order by the files a split produces.
    void listName(const std::string& name) { writer.OUTFILENAMELIST->add(OutputFileRow{std::string_view(name)}); }
};

// For AES-256 a key length of 40 still yields revision 6, so the length only matters for RC4. RC4
// with length 0 gives revision 3.
TEST_F(PdfWriterDocumentTest, ProtectionLevelsAndKeyLengths) {
    struct Case {
        std::int32_t level, keyLength;
        const char* revision;  // as qpdf shows it: R 2 is the 40-bit key, R 3 128, R 4 AES-128, R 6 AES-256
    } cases[] = {
        {kSecurityAes256, 40, "R = 6"},
        {kSecurityRc4, 40, "R = 2"},
        {kSecurityRc4, 0, "R = 3"},
        {kSecurityAes128, 40, "R = 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.revision);
        PageFileQueue pages = pagesOf({{"Cost prices"}});
        init("Protected");
        writer.VBENABLESECURITY = c.level;
        writer.KEYLENGTH = c.keyLength;
        writer.PERMISSIONS = pdf::kAllowPrint;
        // The owner password is left blank, so qpdf must report the supplied password as the user
        // password.
        writer.VSUSERPW = "user-pw";  // the owner password left blank
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);
        std::filesystem::path pdf = native("Protected.pdf");
        EXPECT_EQ(test::pageTexts(pdf, "user-pw"), std::vector<std::string>{"Cost prices"});
        // A nonzero exit status from pdftotext without a password shows the text really is
        // encrypted.
        EXPECT_NE(test::runCommand("pdftotext " + test::quoted(pdf) + " -").status, 0) << "no text without it";
        std::string encryption = test::runCommand("qpdf --show-encryption --password=user-pw " + test::quoted(pdf)).output;
        EXPECT_NE(encryption.find(c.revision), std::string::npos) << encryption;
        EXPECT_NE(encryption.find("Supplied password is user password"), std::string::npos)
            << "a blank owner password is not the user's: " << encryption;
        EXPECT_TRUE(test::qpdfCheckPasses(pdf, "user-pw"));
        writer.Reset();
        // Reset must clear the passwords so they do not linger into the next case.
        EXPECT_TRUE(writer.VSUSERPW.blank()) << "passwords are wiped at Reset";
    }
}

// An unknown level fails the run before anything is written. No name is recorded, and no PDF
// appears in the folder.
TEST_F(PdfWriterDocumentTest, AFailedProtectionWritesNoFile) {
    PageFileQueue pages = pagesOf({{"Page"}});
    init("Protected");
    writer.VBENABLESECURITY = 7;  // no such level
    writer.VSUSERPW = "user-pw";
    EXPECT_EQ(writer.Generate(pages, 0, 0, 0), 0);
    EXPECT_EQ(writer.GENFILENAMELIST->records(), 0u);
    EXPECT_EQ(pdfFiles(), std::vector<std::string>{});
}

// The certificate is made once for the whole suite in its own folder, so it outlives each test's
// temporary folder. It is deleted only in TearDownTestSuite.
class PdfWriterSigningTest : public PdfWriterDocumentTest {
protected:
    static void SetUpTestSuite() {
        certificateFolder = new TempFolder("krv-writer-cert");
        pfx = test::makeTestCertificate(certificateFolder->path(), "Report Signer", "right-pw");
    }
    static void TearDownTestSuite() {
        delete certificateFolder;
        certificateFolder = nullptr;
    }
    inline static TempFolder* certificateFolder = nullptr;
    inline static std::filesystem::path pfx;
    // PdfSignatureSettings stores pointers to these strings, so they must live as long as the
    // fixture does.
    const std::string pfxFile = pfx.string(),
                      reason =
                          "Gepr\xFC"
                          "ft",
                      location = "Office", contact = "";
};

// Source 2 signs from a PFX file and source 1 signs from a loaded handle. PAGEINDEX counts pages
// from 1, and -1 means the last page: with three pages, index 2 signs page 1 from 0, and -1 signs
// page 2. The settings are cleared before the handle is released, so nothing still refers to it.
TEST_F(PdfWriterSigningTest, ACertificateFileOrAHandleSignsTheNamedOrLastPage) {
    std::int32_t handle = 0;
    ASSERT_EQ(pdf::PXCp_LoadCertificateFromPfxW(utf8::toUtf16(pfxFile).c_str(), u"right-pw", &handle), 0);
    const std::string password = "right-pw";
    struct Case {
        std::int32_t source, pageIndex;
        int signedPage;  // from 0
    } cases[] = {{2, -1, 2}, {2, 2, 1}, {1, -1, 2}, {1, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("source " + std::to_string(c.source) + ", page " + std::to_string(c.pageIndex));
        PageFileQueue pages = pagesOf({{"One"}, {"Two"}, {"Three"}});
        init("Signed");
        writer.DSG = PdfSignatureSettings{.SOURCE = c.source,
                                          .PCERT = handle,
                                          .PFXFILE = &pfxFile,
                                          .PFXPASSWORD = &password,
                                          .PAGEINDEX = c.pageIndex,
                                          .LEFT = 72,
                                          .TOP = 144,
                                          .RIGHT = 216,
                                          .BOTTOM = 108,
                                          .REASON = &reason,
                                          .LOCATION = &location,
                                          .CONTACTINFO = &contact};
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1) << writer.unsignedReason();
        std::filesystem::path pdf = native("Signed.pdf");
        std::string report = test::signatureReport(pdf);
        EXPECT_TRUE(test::signedWhole(report)) << report;
        EXPECT_TRUE(test::qpdfCheckPasses(pdf));
        std::vector<test::SignatureField> fields = test::signatureFields(pdf);
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].page, c.signedPage);
        // Left 72, top 144, right 216, bottom 108 are stored as lower-left (72, 108) and
        // upper-right (216, 144).
        EXPECT_EQ(fields[0].rect, (std::vector<double>{72, 108, 216, 144}));
        EXPECT_EQ(fields[0].reason, "Geprüft") << "the texts are read in the system's code page";
        EXPECT_EQ(fields[0].location, "Office");
        EXPECT_EQ(fields[0].contact, "") << "a blank text is left out";
        EXPECT_TRUE(writer.unsignedFile().empty());
        writer.Reset();
    }
    writer.DSG = PdfSignatureSettings{};
    EXPECT_EQ(pdf::PXCp_ReleaseCertificate(handle), 0);
}

// Each case breaks the signature in a different way: a wrong password, a file that is not a
// certificate, the same file given as the picture, or a handle the library never issued. With one
// page per file, two files are still written. Generate returns 0 because they are unsigned, and
// only the first unsigned file is recorded.
TEST_F(PdfWriterSigningTest, ASignatureThatFailsLeavesEveryFileWrittenUnsigned) {
    std::filesystem::path damaged = native("damaged.pfx");
    std::ofstream(damaged, std::ios::binary) << "not a certificate file";
    const std::string damagedFile = damaged.string(), right = "right-pw", wrong = "wrong-pw", none;
    struct Case {
        const char* what;
        std::int32_t source;
        const std::string* file;
        const std::string* password;
        const std::string* picture;
    } cases[] = {
        {"a wrong password", 2, &pfxFile, &wrong, &none},
        {"a damaged certificate file", 2, &damagedFile, &right, &none},
        {"a damaged picture", 2, &pfxFile, &right, &damagedFile},
        {"a certificate handle the engine did not give", 1, &pfxFile, &right, &none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageFileQueue pages = pagesOf({{"First"}, {"Second"}});
        init("Signed");
        writer.DSG = PdfSignatureSettings{.SOURCE = c.source,
                                          .PCERT = 999999,
                                          .PFXFILE = c.file,
                                          .PFXPASSWORD = c.password,
                                          .PAGEINDEX = -1,
                                          .RIGHT = 100,
                                          .BOTTOM = 50,
                                          .REASON = &reason,
                                          .IMAGEFILE = c.picture};
        EXPECT_EQ(writer.Generate(pages, 0, 0, 1), 0) << "the files are not as asked";
        EXPECT_EQ(written(), (std::vector<std::string>{temp.module("Signed_1.pdf"), temp.module("Signed_2.pdf")}))
            << "Generate goes on and writes every file";
        for (const char* name : {"Signed_1.pdf", "Signed_2.pdf"}) {
            std::string report = test::signatureReport(native(name));
            EXPECT_TRUE(test::unsignedFile(report)) << report;
        }
        EXPECT_EQ(writer.unsignedFile(), temp.module("Signed_1.pdf"));
        EXPECT_FALSE(writer.unsignedReason().empty());
        // The reason shown to the user must not contain the password that was given.
        EXPECT_EQ(writer.unsignedReason().find(*c.password), std::string::npos) << writer.unsignedReason();
        EXPECT_TRUE(writer.unwrittenFile().empty());
        writer.Reset();
        // The files are removed so the next case's check of written files starts from an empty
        // folder.
        for (const char* name : {"Signed_1.pdf", "Signed_2.pdf"}) std::filesystem::remove(native(name));
    }
    writer.DSG = PdfSignatureSettings{};
}

// The signature is made under both RC4 and AES-256 protection. It must verify and be readable with
// the user password while the text stays locked without it.
TEST_F(PdfWriterSigningTest, AProtectedFileIsSignedUnderItsProtection) {
    const std::string password = "right-pw";
    for (std::int32_t level : {kSecurityRc4, kSecurityAes256}) {
        SCOPED_TRACE(level);
        PageFileQueue pages = pagesOf({{"Cost prices"}});
        init("Protected");
        writer.VBENABLESECURITY = level;
        writer.VSUSERPW = "user-pw";
        writer.DSG = PdfSignatureSettings{.SOURCE = 2,
                                          .PFXFILE = &pfxFile,
                                          .PFXPASSWORD = &password,
                                          .PAGEINDEX = 1,
                                          .LEFT = 72,
                                          .TOP = 144,
                                          .RIGHT = 216,
                                          .BOTTOM = 108,
                                          .REASON = &reason};
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1) << writer.unsignedReason();
        std::filesystem::path pdf = native("Protected.pdf");
        std::string report = test::signatureReport(pdf, "user-pw");
        EXPECT_TRUE(test::signedWhole(report)) << report;
        EXPECT_TRUE(test::qpdfCheckPasses(pdf, "user-pw"));
        std::vector<test::SignatureField> fields = test::signatureFields(pdf, "user-pw");
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].reason, "Geprüft");
        EXPECT_NE(test::runCommand("pdftotext " + test::quoted(pdf) + " -").status, 0) << "still protected";
        EXPECT_TRUE(writer.unsignedFile().empty());
        writer.Reset();
    }
    writer.DSG = PdfSignatureSettings{};
}

TEST_F(PdfWriterSigningTest, TheCertificateFileAndThePictureAreNamedAsEveryOtherFile) {
    // The certificate and the picture are copied into the temporary folder and given in the same
    // module form as output names, so they are resolved the way those names are. The picture is a
    // 20 × 20 PNG drawn with cairo.
    std::filesystem::copy_file(pfx, native("Signer.pfx"));
    cairo_surface_t* seal = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 20, 20);
    ASSERT_EQ(cairo_surface_write_to_png(seal, native("Seal.png").c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(seal);
    const std::string certificate = temp.module("Signer.pfx"), picture = temp.module("Seal.png"), password = "right-pw";
    PageFileQueue pages = pagesOf({{"Cost prices"}});
    init("Signed");
    writer.DSG = PdfSignatureSettings{.SOURCE = 2,
                                      .PFXFILE = &certificate,
                                      .PFXPASSWORD = &password,
                                      .PAGEINDEX = 1,
                                      .LEFT = 72,
                                      .TOP = 144,
                                      .RIGHT = 216,
                                      .BOTTOM = 108,
                                      .IMAGEFILE = &picture};
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1) << writer.unsignedReason();
    std::string report = test::signatureReport(native("Signed.pdf"));
    EXPECT_TRUE(test::signedWhole(report)) << report;
    EXPECT_TRUE(writer.unsignedFile().empty());
    writer.DSG = PdfSignatureSettings{};
}

// A single plain PDF is written once, then each case reads it into a PdfToolsDocument, sets
// CODEPAGE and UNICODE, signs it and writes CodePage.pdf. All three cases must read back the same
// text. The two 65001 cases show that the UNICODE flag does not change how the texts are read.
TEST_F(PdfWriterSigningTest, TheSignaturesTextsAreReadInTheDocumentsCodePage) {
    PageFileQueue pages = pagesOf({{"Cost prices"}});
    init("Plain");
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);
    struct Case {
        std::int32_t codePage;
        std::uint8_t unicode;  // whatever it says
        std::string text;
    } cases[] = {
        {0, 0, "Z\xFCrich"},
        {65001, 0, "Zürich"},
        {65001, 1, "Zürich"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codePage);
        PdfToolsDocument tools;
        ASSERT_EQ(tools.Initialise(), pdfOk);
        ASSERT_EQ(tools.Read(false, true, temp.module("Plain.pdf")), pdfOk);
        tools.CODEPAGE = c.codePage;
        tools.UNICODE = c.unicode;
        ASSERT_EQ(tools.SignWithPfx(pfxFile, "right-pw", c.text, c.text, c.text, "", 1, 0, {72, 144, 216, 108}), pdfOk);
        // UNICODE is set back to 0 before Write, so only the signing step sees the case's value.
        tools.UNICODE = 0;
        ASSERT_EQ(tools.Write(false, -1, 2, 1, temp.module("CodePage.pdf")), pdfOk);
        std::vector<test::SignatureField> fields = test::signatureFields(native("CodePage.pdf"));
        ASSERT_EQ(fields.size(), 1u);
        EXPECT_EQ(fields[0].reason, "Zürich");
        EXPECT_EQ(fields[0].location, "Zürich");
        EXPECT_EQ(fields[0].contact, "Zürich");
    }
}

// Two overlay files are made first with a separate writer, one of two pages and one of five. Their
// text sits on the third line of each page, so it can be told apart from the overlaid pages' own
// first line.
TEST_F(PdfWriterDocumentTest, OverlayPatterns) {
    // A two-page and a five-page overlay whose texts sit below the pages' own lines.
    PdfReportWriter maker;
    PageFileQueue two = pagesOf({{"", "", "OVL 1"}, {"", "", "OVL 2"}});
    maker.Init(report, temp.module("Two"), std::nullopt, 1, 0);
    ASSERT_EQ(maker.Generate(two, 0, 0, 0), 1);
    PageFileQueue five = pagesOf({{"", "", "OVL 1"}, {"", "", "OVL 2"}, {"", "", "OVL 3"}, {"", "", "OVL 4"},
                                  {"", "", "OVL 5"}});
    maker.Reset();
    maker.Init(report, temp.module("Five"), std::nullopt, 1, 0);
    ASSERT_EQ(maker.Generate(five, 0, 0, 0), 1);

    struct Case {
        const char* overlay;
        int pages;
        std::int32_t pattern;
        // Pattern 0 uses each overlay page once and then stops, pattern 1 repeats the last overlay
        // page, and pattern 2 cycles through them. Pattern 7 places nothing. A five-page overlay
        // on three pages uses only its first three, and a missing overlay file still lets the run
        // succeed.
        std::vector<std::string> placed;  // the overlay's page on each page, "-" none
    } cases[] = {
        {"Two.pdf", 5, 0, {"1", "2", "-", "-", "-"}},
        {"Two.pdf", 5, 1, {"1", "2", "2", "2", "2"}},
        {"Two.pdf", 5, 2, {"1", "2", "1", "2", "1"}},
        {"Two.pdf", 5, 7, {"-", "-", "-", "-", "-"}},
        {"Five.pdf", 3, 2, {"1", "2", "3"}},
        {"Missing.pdf", 2, 0, {"-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.overlay) + " pattern " + std::to_string(c.pattern));
        std::vector<std::vector<std::string>> texts;
        for (int p = 1; p <= c.pages; ++p) texts.push_back({"Page " + std::to_string(p)});
        PageFileQueue pages = pagesOf(texts);
        init("Overlaid");
        writer.DOOVERLAY = 1;
        writer.PDFOLVERLAYFILE = temp.module(c.overlay);
        writer.OVLPATTERN = c.pattern;
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1) << "an overlay that cannot be placed is left out";
        std::vector<std::string> placed;
        for (const std::string& text : test::pageTexts(native("Overlaid.pdf"))) {
            std::size_t at = text.find("OVL ");
            // The character just after "OVL " is the overlay's page number, and "-" means no
            // overlay text was found.
            placed.push_back(at == std::string::npos ? "-" : text.substr(at + 4, 1));
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(test::qpdfCheckPasses(native("Overlaid.pdf")));
        writer.Reset();
    }
    writer.DOOVERLAY = 0;
}

// The number of digits follows the count of files: 3 files get one digit, while 12 files get two,
// padded with a zero (01 to 12). 25 pages at 10 per file give 10, 10 and 5 pages.
TEST_F(PdfWriterDocumentTest, SplitFilesAreNumberedWithAsManyDigitsAsTheLastNeeds) {
    struct Case {
        int pages, perFile;
        std::vector<std::string> names;
        std::vector<std::size_t> pagesPerName;
    } cases[] = {
        {25, 10, {"Stock_1.pdf", "Stock_2.pdf", "Stock_3.pdf"}, {10, 10, 5}},
        {12, 1,
         {"Stock_01.pdf", "Stock_02.pdf", "Stock_03.pdf", "Stock_04.pdf", "Stock_05.pdf", "Stock_06.pdf",
          "Stock_07.pdf", "Stock_08.pdf", "Stock_09.pdf", "Stock_10.pdf", "Stock_11.pdf", "Stock_12.pdf"},
         std::vector<std::size_t>(12, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pages);
        std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(c.pages), {"Stock"});
        PageFileQueue pages = pagesOf(texts);
        init("Stock");
        writer.SetRun(1);
        ASSERT_EQ(writer.Generate(pages, 0, 0, c.perFile), 1);
        // A split run opens none of its files even though SetRun(1) asked for that, so DORUN comes
        // back 0.
        EXPECT_EQ(writer.DORUN, 0) << "none of the files is opened";
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            expected.push_back(temp.module(c.names[i]));
            EXPECT_EQ(test::pageSizes(native(c.names[i])).size(), c.pagesPerName[i]) << c.names[i];
        }
        EXPECT_EQ(written(), expected);
        writer.Reset();
        for (const std::string& name : c.names) std::filesystem::remove(native(name));
    }
}

// Three one-page files meet only two listed names. The first two files take the names in order,
// the third has no name and is not written, and Generate therefore returns 0.
TEST_F(PdfWriterDocumentTest, ListedNamesNameTheSplitFilesAndAFileWithoutOneIsNotWritten) {
    PageFileQueue pages = pagesOf({{"First"}, {"Second"}, {"Third"}});
    init("Unused");
    listName(temp.module("Counted.pdf"));
    listName(temp.module("Checked.pdf"));
    EXPECT_EQ(writer.Generate(pages, 0, 0, 1), 0);
    EXPECT_EQ(written(), (std::vector<std::string>{temp.module("Counted.pdf"), temp.module("Checked.pdf")}));
    EXPECT_EQ(pdfFiles(), (std::vector<std::string>{"Checked.pdf", "Counted.pdf"}));
    EXPECT_EQ(test::pageTexts(native("Checked.pdf")), std::vector<std::string>{"Second"});
}

// A page whose text starts with "FN#" starts a new file under the name that follows. A leading F
// is dropped, as in "FJanuary" becoming January.pdf, while "Second" is used as it stands. "I1"
// takes the first listed name. A page without a marker stays in the current file.
TEST_F(PdfWriterDocumentTest, NamesCarriedInThePagesStartANewFileWhereTheyChange) {
    PageFileQueue pages = pagesOf({{"Jan one", "FN#FJanuary"},
                                   {"Jan two"},
                                   {"Feb one", "FN#Second", "BM#Feb start"},
                                   {"Mar one", "FN#I1"}});
    init("Unused");
    writer.EMBEDFILENAMES = 1;
    mark(markerOutputName, 0, "FN#");
    mark(markerBookmark, 1, "BM#");
    writer.BOOKMARKS->Add("Start", 0, 1);
    listName(temp.module("Listed.pdf"));
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);

    EXPECT_EQ(written(), (std::vector<std::string>{temp.module("January.pdf"), temp.module("Second.pdf"),
                                                   temp.module("Listed.pdf")}));
    EXPECT_EQ(test::pageTexts(native("January.pdf")), (std::vector<std::string>{"Jan one", "Jan two"}));
    EXPECT_EQ(test::pageTexts(native("Second.pdf")), std::vector<std::string>{"Feb one"});
    EXPECT_EQ(test::pageTexts(native("Listed.pdf")), std::vector<std::string>{"Mar one"});
    // The page that began Second was scanned for the file before; its bookmark is its own.
    EXPECT_EQ(test::inspect(native("Second.pdf"),
                            "print([(i['title'], i['destpageposfrom1']) for i in d['outlines']])"),
              "[('Feb start', 1)]\n");
    for (const char* name : {"January.pdf", "Second.pdf", "Listed.pdf"}) {
        EXPECT_TRUE(test::qpdfCheckPasses(native(name)));
    }
}

// Every carried name but the last is refused: one reaches the parent folder, two reach the
// subfolder, one starts with "..", and "I9" asks for a ninth listed name that does not exist. Only
// Kept.pdf is written, and the run reports failure. The subfolder and the parent folder stay
// untouched.
TEST_F(PdfWriterDocumentTest, ACarriedNameThatPointsElsewhereWritesNoFile) {
    std::filesystem::create_directory(native("sub"));
    PageFileQueue pages = pagesOf({{"One", "FN#F..\\Escaped"},
                                   {"Two", "FN#Fsub\\Nested"},
                                   {"Three", "FN#sub/Nested"},
                                   {"Four", "FN#..Dotted"},
                                   {"Five", "FN#I9"},
                                   {"Six", "FN#Kept"}});
    init("Unused");
    writer.EMBEDFILENAMES = 1;
    mark(markerOutputName, 0, "FN#");
    EXPECT_EQ(writer.Generate(pages, 0, 0, 0), 0);
    EXPECT_EQ(written(), std::vector<std::string>{temp.module("Kept.pdf")});
    EXPECT_EQ(pdfFiles(), std::vector<std::string>{"Kept.pdf"});
    EXPECT_TRUE(std::filesystem::is_empty(native("sub")));
    EXPECT_FALSE(std::filesystem::exists(temp.path().parent_path() / "Escaped.pdf"));
}

}  // namespace
}  // namespace krv
