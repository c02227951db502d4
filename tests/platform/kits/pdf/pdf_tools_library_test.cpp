/*
 * Tests the tools library, which reads a finished PDF into a handle, changes it and writes it
 * back. Each test makes its input with the page library through the fixture, reads it with
 * test::readDocument, calls the PXCp_ functions under test and saves with write(). The output is
 * then checked with poppler's tools, qpdf and Python inspection scripts run by test::inspect.
 * Covered are merging pages, refused reads, document information and viewer settings, outlines,
 * annotations and actions, overlays, watermarks, and the protection levels with their passwords.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "tests/platform/kits/pdf/pdf_test_support.h"

namespace krv::pdf {
namespace {

using test::quoted;
using test::run;
using test::wide;

// A fixture whose one temporary folder per test holds the page files and PDFs.
class PdfToolsLibrary : public ::testing::Test {
protected:
    // A PDF with one page per text.
    std::filesystem::path makePdf(const std::string& name, const std::vector<std::string>& pageTexts) {
        // Page files are named after the PDF plus the page index, so calls with different names
        // never overwrite each other's pages.
        std::vector<std::filesystem::path> pages;
        for (std::size_t i = 0; i < pageTexts.size(); ++i) {
            pages.push_back(test::writePageFile(folder.path() / (name + std::to_string(i) + ".wmf"), {pageTexts[i]}));
        }
        std::filesystem::path pdf = folder.path() / (name + ".pdf");
        EXPECT_EQ(test::makePdf(pages, pdf), 0) << pdfLastErrorText();
        return pdf;
    }

    // With keep at 0, a successful write also ends the document handle, as the merge test checks.
    std::int32_t write(PdfHandle document, const std::filesystem::path& pdf, std::int32_t keep = 0) {
        return PXCp_WriteDocumentW(document, wide(pdf.string()).c_str(), 2, keep);
    }

    TempFolder folder{"krv-pdf-test"};
};

TEST_F(PdfToolsLibrary, MergeAppendsOrInsertsPagesInOrderAndChecksRanges) {
    std::filesystem::path first = makePdf("first", {"Alpha one", "Alpha two"});
    std::filesystem::path second = makePdf("second", {"Beta one"});

    PdfHandle target = test::readDocument(first);
    PdfHandle source = test::readDocument(second);
    // With the range {0,0,-1,0} the source's page goes after the target's two pages, and with
    // {0,0,0,0} it goes before them, which gives the order checked at the end.
    PdfPageRange all{0, 0, -1, 0};
    ASSERT_EQ(PXCp_InsertPagesTo(source, target, &all, 1, 0), 0) << pdfLastErrorText();
    PdfPageRange front{0, 0, 0, 0};
    ASSERT_EQ(PXCp_InsertPagesTo(source, target, &front, 1, 0), 0);
    // Each bad range changes one field of a good one: the second to 1, the third to 4, or the
    // first to -1. Each is refused, and so is merging a document into itself.
    for (PdfPageRange bad : {PdfPageRange{0, 1, -1, 0}, PdfPageRange{0, 0, 4, 0}, PdfPageRange{-1, 0, -1, 0}}) {
        EXPECT_LT(PXCp_InsertPagesTo(source, target, &bad, 1, 0), 0);
    }
    EXPECT_LT(PXCp_InsertPagesTo(target, target, &all, 1, 0), 0);
    // The source may go before the target is written.
    ASSERT_EQ(PXCp_Delete(source), 0);
    std::int32_t count = 0;
    ASSERT_EQ(PXCp_GetPagesCount(target, &count), 0);
    // The target's two pages plus the source's page added twice.
    EXPECT_EQ(count, 4);
    std::filesystem::path merged = folder.path() / "merged.pdf";
    ASSERT_EQ(write(target, merged), 0) << pdfLastErrorText();
    EXPECT_LT(PXCp_GetPagesCount(target, &count), 0) << "written without keep, the document is gone";

    EXPECT_EQ(test::pageTexts(merged), (std::vector<std::string>{"Beta one", "Alpha one", "Alpha two", "Beta one"}));
    EXPECT_EQ(run("qpdf --check " + quoted(merged)).status, 0);
}

TEST_F(PdfToolsLibrary, ReadingRefusesMissingAndDamagedFiles) {
    std::ofstream(folder.path() / "words.pdf") << "no PDF here";
    PdfHandle document = 0;
    ASSERT_EQ(PXCp_Init(&document), 0);
    EXPECT_EQ(PXCp_ReadDocumentW(document, wide((folder.path() / "none.pdf").string()).c_str(), 0), kPdfErrorFileRead);
    EXPECT_EQ(PXCp_ReadDocumentW(document, wide((folder.path() / "words.pdf").string()).c_str(), 0), kPdfErrorFileRead);
    // A name of only spaces and a name holding an unpaired high surrogate, 0xD800 with no low
    // half, are both refused.
    EXPECT_LT(PXCp_ReadDocumentW(document, u"   ", 0), 0);
    const char16_t unpaired[] = {u'a', 0xD800, u'.', u'p', 0};
    EXPECT_LT(PXCp_ReadDocumentW(document, unpaired, 0), 0);
    // The handle still takes calls after its reads failed: a write to a missing folder and a write
    // to an unconvertible name both fail, and Delete succeeds once.
    EXPECT_LT(write(document, folder.path() / "missing-folder" / "x.pdf", 1), 0);
    EXPECT_LT(PXCp_WriteDocumentW(document, unpaired, 0, 1), 0);
    EXPECT_EQ(PXCp_Delete(document), 0);
    EXPECT_LT(PXCp_Delete(document), 0);
}

TEST_F(PdfToolsLibrary, DocumentInformationAndViewerSettingsReadBack) {
    PdfHandle document = test::readDocument(makePdf("info", {"Body"}));
    // The title mixes in non-ASCII characters, which must survive the UTF-8 to UTF-16 conversion
    // and read back through pdfinfo.
    const std::pair<std::int32_t, std::string> entries[] = {
        {kInfoTitle, "Stock Valuation – Café"}, {kInfoSubject, "Inventory"}, {kInfoAuthor, "Store room"},
        {kInfoKeywords, "stock, bins"}, {kInfoCreator, "KRVIN"}};
    for (const auto& [entry, text] : entries) {
        ASSERT_EQ(PXCp_SetDocumentInfoW(document, entry, wide(text).c_str()), 0);
    }
    // Entry 5 lies outside the accepted entries. 0x17 is taken as version 1.7, which pdfinfo
    // reports below, while 0x19 and layout 9 are refused.
    EXPECT_LT(PXCp_SetDocumentInfoW(document, 5, u"x"), 0);
    EXPECT_EQ(PXCp_SetSpecVersion(document, 0x17), 0);
    EXPECT_LT(PXCp_SetSpecVersion(document, 0x19), 0);
    EXPECT_EQ(PXCp_SetPageLayout(document, kLayoutTwoColumnLeft), 0);
    EXPECT_EQ(PXCp_SetPageMode(document, kModeUseOutlines), 0);
    EXPECT_EQ(PXCp_SetViewerPreferences(document, kPrefHideToolbar | kPrefDisplayDocTitle), 0);
    EXPECT_LT(PXCp_SetPageLayout(document, 9), 0);
    EXPECT_EQ(PXCp_OptimizeFonts(document, 0), 0);
    EXPECT_EQ(PXCp_OptimizeRemoveNamedDests(document), 0);
    EXPECT_EQ(PXCp_OptimizeStreamCompression(document), 0);
    std::filesystem::path pdf = folder.path() / "with-info.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    std::string info = run("pdfinfo " + quoted(pdf)).output;
    // pdfinfo pads each label to a fixed column, so the expected lines carry that spacing.
    for (const char* expected : {"Title:           Stock Valuation – Café", "Subject:         Inventory",
                                 "Author:          Store room", "Keywords:        stock, bins",
                                 "Creator:         KRVIN", "PDF version:     1.7"}) {
        EXPECT_NE(info.find(expected), std::string::npos) << expected << "\n" << info;
    }
    // In the script, root is the document catalog; the viewer preference names are sorted so the
    // output does not depend on key order.
    EXPECT_EQ(test::inspect(pdf, "print(root['/PageLayout'], root['/PageMode'], sorted(root['/ViewerPreferences']))"),
              "/TwoColumnLeft /UseOutlines ['/DisplayDocTitle', '/HideToolbar']\n");
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
}

TEST_F(PdfToolsLibrary, OutlineItemsNestByTheirParents) {
    PdfHandle document = test::readDocument(makePdf("outline", {"One", "Two", "Three"}));
    struct Row {
        const char* title;
        int level;
        int page;
    } rows[] = {{"Summary", 1, 0}, {"Bins", 2, 1}, {"Caf\xE9 stock", 2, 1}, {"Totals", 1, 2}, {"By bin", 2, 2}};
    ASSERT_EQ(PXCp_BMDeleteAllItems(document), 0);
    // parents[n] holds the last item made at level n, and slot 0 stands for the top of the
    // outline; each row goes under the item one level up. Tracing the rows: Summary goes under 0,
    // Bins and the Café row under Summary, Totals under 0 again, and By bin under Totals. A level
    // above 2 would index past the array.
    std::int32_t parents[3] = {0, 0, 0};
    for (const Row& row : rows) {
        PdfBookmarkInfo info;
        info.mask = kBookmarkTitleA | kBookmarkOpen | kBookmarkDest;
        // The A title is a single-byte string that must read back as the Unicode title in the
        // check below.
        info.titleA = row.title;
        info.open = 1;
        info.dest.destType = kFitPage;
        // Pages are counted from 0 here and from 1 in the inspection, so page 1 shows as @2.
        info.dest.pageNumber = row.page;
        std::int32_t item = 0;
        ASSERT_EQ(PXCp_BMInsertItem(document, parents[row.level - 1], kBookmarkLastChild, &item, &info), 0);
        parents[row.level] = item;
    }
    PdfBookmarkInfo orphan;
    orphan.mask = kBookmarkTitleA;
    orphan.titleA = "lost";
    std::int32_t item = 0;
    // An unknown parent item is refused.
    EXPECT_LT(PXCp_BMInsertItem(document, 99, kBookmarkLastChild, &item, &orphan), 0);
    std::filesystem::path pdf = folder.path() / "with-outline.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    EXPECT_EQ(test::inspect(pdf,
                            "def show(items):\n"
                            "  return ' '.join(i['title'] + '@' + str(i['destpageposfrom1'])"
                            " + (' (' + show(i['kids']) + ')' if i['kids'] else '') for i in items)\n"
                            "print(show(d['outlines']))"),
              "Summary@1 (Bins@2 Café stock@2) Totals@3 (By bin@3)\n");
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
}

TEST_F(PdfToolsLibrary, AnnotationsAndActionsLandOnTheirPages) {
    PdfHandle document = test::readDocument(makePdf("notes", {"One", "Two"}));
    PdfRect rect{72, 720, 144, 700};
    PdfAnnotationInfo look{.opacity = 0.5f, .colour = 0x0000FF, .borderWidth = 1};
    ASSERT_EQ(PXCp_SetAnnotsInfo(document, &look), 0);
    // Pages are counted from 0: the first page gets a note and a URI link, and the second gets a
    // go-to link, a launch link and a line.
    EXPECT_EQ(PXCp_AddTextAnnotationA(document, 0, &rect, nullptr, "Clerk", "Count again", 0), 0);
    EXPECT_EQ(PXCp_AddLink(document, 0, &rect, nullptr, "https://example.com/stock"), 0);
    EXPECT_EQ(PXCp_AddGotoAction(document, 1, &rect, nullptr, 0, kFitPage, 0, 0, 0, 0), 0);
    EXPECT_EQ(PXCp_AddLaunchActionA(document, 1, &rect, nullptr, "report.txt", "", 0), 0);
    EXPECT_EQ(PXCp_AddLineAnnotationW(document, 1, &rect, nullptr, u"Clerk", u"Cut here", 72, 700, 0, 144, 700, 5, -1),
              0);
    // Refused: page 2 of a two-page document, a go-to target of page 7, and a 3D annotation.
    EXPECT_LT(PXCp_AddLink(document, 2, &rect, nullptr, "https://example.com"), 0);
    EXPECT_LT(PXCp_AddGotoAction(document, 0, &rect, nullptr, 7, kFitPage, 0, 0, 0, 0), 0);
    EXPECT_LT(PXCp_Add3DAnnotationA(document, 0, &rect, nullptr, "t", "x", 1, 0), 0);
    std::filesystem::path pdf = folder.path() / "with-notes.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    // The script prints '-' for an annotation without an /A entry carrying /S, which is how the
    // go-to link shows.
    EXPECT_EQ(test::inspect(pdf,
                            "for p in d['pages']:\n"
                            "  print(' '.join(get(a)['/Subtype'] + ':' + (get(a).get('/A') or {}).get('/S', '-')"
                            " for a in get(p['object']).get('/Annots', [])))"),
              "/Text:- /Link:/URI\n/Link:- /Link:/Launch /Line:-\n");
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
}

TEST_F(PdfToolsLibrary, OverlayGoesOnTheChosenPagesOnly) {
    PdfHandle document = test::readDocument(makePdf("body", {"Page one", "Page two", "Page three"}));
    // The stamp's text sits below the page's own line.
    std::filesystem::path stamp = folder.path() / "stamp.pdf";
    // The two empty lines put FILE COPY on the third line of the stamp page.
    ASSERT_EQ(test::makePdf({test::writePageFile(folder.path() / "stamp.wmf", {"", "", "FILE COPY"})}, stamp), 0);
    PdfHandle overlay = test::readDocument(stamp);
    // The first field of each placement is a target page counted from 0. Pages 0 and 2 get the
    // stamp, page 1 stays bare, and page 3 of three is refused.
    PdfPlacement placements[] = {{0, 0, 0}, {2, 0, 1}};
    ASSERT_EQ(PXCp_PlaceContents(document, overlay, 2, placements, 0), 0) << pdfLastErrorText();
    PdfPlacement outside{3, 0, 0};
    EXPECT_LT(PXCp_PlaceContents(document, overlay, 1, &outside, 0), 0);
    // The overlay handle may be deleted before the target is written.
    ASSERT_EQ(PXCp_Delete(overlay), 0);
    std::filesystem::path pdf = folder.path() / "overlaid.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    std::vector<std::string> pages = test::pageTexts(pdf);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0], "Page one\nFILE COPY");
    EXPECT_EQ(pages[1], "Page two");
    EXPECT_EQ(pages[2], "Page three\nFILE COPY");
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
}

TEST_F(PdfToolsLibrary, WatermarksAreDrawnOnTheChosenPagesInFrontOrBehind) {
    PdfHandle document = test::readDocument(makePdf("marked", {"One", "Two", "Three"}));
    PdfWatermarkInfo text;
    std::u16string words = u"DRAFT";
    std::copy(words.begin(), words.end(), text.text);
    std::copy_n(u"Arial", 5, text.fontName);
    text.fontSize = 60;
    text.angle = 45;
    text.opacity = 30;
    text.placeType = kPlaceRanges;
    // The range {1,1} is the second page alone, with pages counted from 0, as the output's second
    // line shows.
    PdfWatermarkRange second{1, 1};
    text.numRanges = 1;
    text.ranges = &second;
    ASSERT_EQ(PXCp_AddWatermark(document, &text), 0) << pdfLastErrorText();
    // The same struct is reused, so text, font, size, angle and opacity carry over and only the
    // placement and order change. The behind order stays set for the refused range {5,6} below.
    text.placeType = kPlaceLastPage;
    text.placeOrder = kPlaceBehind;
    ASSERT_EQ(PXCp_AddWatermark(document, &text), 0) << pdfLastErrorText();
    PdfWatermarkRange outside{5, 6};
    text.placeType = kPlaceRanges;
    text.ranges = &outside;
    EXPECT_LT(PXCp_AddWatermark(document, &text), 0);
    std::filesystem::path pdf = folder.path() / "watermarked.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    // Where the form is drawn: in front (after the page's own content) or behind.
    EXPECT_EQ(test::inspect(pdf,
                            "for p in d['pages']:\n"
                            "  resources = get(p['object'])['/Resources']\n"
                            "  resources = get(resources) if isinstance(resources, str) else resources\n"
                            "  names = sorted(resources.get('/XObject', {}))\n"
                            "  print(len(p['contents']), [n for n in names if n.startswith('/Fx')])"),
              "1 []\n3 ['/Fx1']\n2 ['/Fx1']\n");
    EXPECT_EQ(test::pageTexts(pdf)[1], "Two") << "the page's own text stays";
    EXPECT_EQ(run("qpdf --check " + quoted(pdf)).status, 0);
}

TEST_F(PdfToolsLibrary, Aes256ProtectionWithPermissionsNeedsThePassword) {
    PdfHandle document = test::readDocument(makePdf("secret", {"Cost prices"}));
    // AES-256 is enabled with distinct user and owner passwords; the permission call must then
    // give a 256-bit key.
    ASSERT_EQ(PXCp_EnableSecurityEx(document, kSecurityAes256, "user-pw", "owner-pw"), 0);
    EXPECT_LT(PXCp_SetPermissions(document, 128, kAllowPrint), 0) << "AES-256 takes a 256-bit key";
    ASSERT_EQ(PXCp_SetPermissions(document, 256, kAllowPrint | kAllowPrintHigh), 0);
    std::filesystem::path pdf = folder.path() / "protected.pdf";
    ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();

    // With the user password, pdfinfo opens the file and reports printing allowed but copying,
    // changing and adding notes not allowed; a wrong password makes it fail.
    std::string info = run("pdfinfo -upw user-pw " + quoted(pdf)).output;
    EXPECT_NE(info.find("Encrypted:       yes (print:yes copy:no change:no addNotes:no algorithm:AES-256)"),
              std::string::npos)
        << info;
    EXPECT_NE(run("pdfinfo -upw wrong " + quoted(pdf)).status, 0);
    std::string encryption = run("qpdf --show-encryption --password=owner-pw " + quoted(pdf)).output;
    // R = 6 is the PDF standard's security handler revision for AES-256.
    EXPECT_NE(encryption.find("R = 6"), std::string::npos) << encryption;
    EXPECT_NE(encryption.find("extract for any purpose: not allowed"), std::string::npos) << encryption;
    EXPECT_EQ(test::pageTexts(pdf, "user-pw"), (std::vector<std::string>{"Cost prices"}));

    PdfHandle reader = 0;
    ASSERT_EQ(PXCp_Init(&reader), 0);
    // Reading stops at kPdfPasswordNeeded, and finishing fails the same way until CheckPassword
    // accepts a password. The length passed is the password's byte count: 5 for wrong and 7 for
    // user-pw. Neither password may appear in the error text.
    ASSERT_EQ(PXCp_ReadDocumentW(reader, wide(pdf.string()).c_str(), 0), kPdfPasswordNeeded);
    for (const char* password : {"user-pw", "owner-pw"})
        EXPECT_EQ(pdfLastErrorText().find(password), std::string::npos);
    EXPECT_EQ(PXCp_FinishReadDocument(reader, 0), kPdfPasswordNeeded);
    EXPECT_EQ(PXCp_CheckPassword(reader, "wrong", 5), kPdfPasswordRefused);
    EXPECT_EQ(PXCp_CheckPassword(reader, "user-pw", 7), kPdfUserPassword);
    EXPECT_EQ(PXCp_FinishReadDocument(reader, 0), 0);
    std::int32_t count = 0;
    EXPECT_EQ(PXCp_GetPagesCount(reader, &count), 0);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(PXCp_Delete(reader), 0);
    // A fresh reader shows that the owner password is told apart from the user password.
    ASSERT_EQ(PXCp_Init(&reader), 0);
    ASSERT_EQ(PXCp_ReadDocumentW(reader, wide(pdf.string()).c_str(), 0), kPdfPasswordNeeded);
    EXPECT_EQ(PXCp_CheckPassword(reader, "owner-pw", 8), kPdfOwnerPassword);
    EXPECT_EQ(PXCp_Delete(reader), 0);
}

TEST_F(PdfToolsLibrary, OlderProtectionLevels) {
    struct Case {
        std::int32_t level;
        std::int32_t keyLength;
        const char* algorithm;
    } cases[] = {{kSecurityRc4, 40, "RC4"}, {kSecurityRc4, 128, "RC4"}, {kSecurityAes128, 128, "AES"}};
    for (const Case& c : cases) {
        PdfHandle document = test::readDocument(makePdf("level", {"x"}));
        // An empty user password lets pdfinfo open each file with no password; copying is allowed
        // and changing is not, matching the flags.
        ASSERT_EQ(PXCp_EnableSecurityEx(document, c.level, "", "owner"), 0);
        ASSERT_EQ(PXCp_SetPermissions(document, c.keyLength, kAllowPrint | kAllowCopy), 0);
        // The same output name is used in each round, and each write overwrites it.
        std::filesystem::path pdf = folder.path() / "level.pdf";
        ASSERT_EQ(write(document, pdf), 0) << pdfLastErrorText();
        std::string info = run("pdfinfo " + quoted(pdf)).output;
        EXPECT_NE(info.find(std::string("algorithm:") + c.algorithm), std::string::npos) << info;
        EXPECT_NE(info.find("copy:yes change:no"), std::string::npos) << info;
    }
    PdfHandle document = test::readDocument(makePdf("plain", {"x"}));
    EXPECT_LT(PXCp_SetPermissions(document, 128, 0), 0) << "no security enabled";
    // Setting permissions with no security enabled is refused, and so is security level 4.
    EXPECT_LT(PXCp_EnableSecurityEx(document, 4, "", ""), 0);
    EXPECT_EQ(PXCp_Delete(document), 0);
}

}  // namespace
}  // namespace krv::pdf
