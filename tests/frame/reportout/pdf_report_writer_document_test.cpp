#include <gtest/gtest.h>

#include <filesystem>

#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/pdf_reading.h"

namespace krv {
namespace {

using pdf::kSecurityAes128;
using pdf::kSecurityAes256;
using pdf::kSecurityRc4;

class PdfWriterDocumentTest : public test::PdfReportWriterTest {
protected:
    std::vector<std::string> pdfFiles() const {
        std::vector<std::string> names;
        for (const std::string& name : temp.files()) {
            if (name.ends_with(".pdf")) names.push_back(name);
        }
        return names;
    }
    void mark(std::int32_t type, std::int32_t user, const char* marker) {
        writer.WPAR->WMFMARKQ->add(WmfMarkerRow{type, user, std::string_view(marker)});
    }
    void listName(const std::string& name) { writer.OUTFILENAMELIST->add(OutputFileRow{std::string_view(name)}); }
};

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
        writer.VSUSERPW = "user-pw";  // the owner password left blank
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);
        std::filesystem::path pdf = native("Protected.pdf");
        EXPECT_EQ(test::pageTexts(pdf, "user-pw"), std::vector<std::string>{"Cost prices"});
        EXPECT_NE(test::runCommand("pdftotext " + test::quoted(pdf) + " -").status, 0) << "no text without it";
        std::string encryption = test::runCommand("qpdf --show-encryption --password=user-pw " + test::quoted(pdf)).output;
        EXPECT_NE(encryption.find(c.revision), std::string::npos) << encryption;
        EXPECT_NE(encryption.find("Supplied password is user password"), std::string::npos)
            << "a blank owner password is not the user's: " << encryption;
        EXPECT_TRUE(test::qpdfCheckPasses(pdf, "user-pw"));
        writer.Reset();
        EXPECT_TRUE(writer.VSUSERPW.blank()) << "passwords are wiped at Reset";
    }
}

TEST_F(PdfWriterDocumentTest, AFailedProtectionOrSignatureWritesNoFile) {
    const std::string reason = "Approved", pfx = "cert.pfx", password = "secret";
    struct Case {
        const char* what;
        std::int32_t security;
        std::int32_t signatureSource;
    } cases[] = {
        {"an unknown protection level", 7, 0},
        {"signing with a certificate", 0, 1},
        {"signing with a certificate file", kSecurityAes256, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageFileQueue pages = pagesOf({{"Page"}});
        init("Signed");
        writer.VBENABLESECURITY = c.security;
        writer.VSUSERPW = "user-pw";
        writer.DSG = PdfSignatureSettings{.SOURCE = c.signatureSource, .PFXFILE = &pfx, .PFXPASSWORD = &password,
                                          .PAGEINDEX = -1, .REASON = &reason};
        EXPECT_EQ(writer.Generate(pages, 0, 0, 0), 0);
        EXPECT_EQ(writer.GENFILENAMELIST->records(), 0u);
        EXPECT_EQ(pdfFiles(), std::vector<std::string>{});
        writer.Reset();
    }
    writer.DSG = PdfSignatureSettings{};
}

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
            placed.push_back(at == std::string::npos ? "-" : text.substr(at + 4, 1));
        }
        EXPECT_EQ(placed, c.placed);
        EXPECT_TRUE(test::qpdfCheckPasses(native("Overlaid.pdf")));
        writer.Reset();
    }
    writer.DOOVERLAY = 0;
}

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
