/*
 * Checks how the PDF writer acts on marker text found in page files, nests bookmark levels into an
 * outline, places watermarks and annotations by page number, and maps font numbers to standard
 * fonts. Each test makes page files with pagesOf, calls init, fills the writer's marker,
 * watermark, bookmark or annotation lists, then calls Generate, which returns 1 when the file is
 * written. The output is read back by inspection scripts and checked with qpdf. A test that
 * generates more than once calls Reset in between, because a second Init keeps the first file
 * name.
 */
#include <gtest/gtest.h>

#include "tests/frame/reportout/pdf_report_writer_fixture.h"
#include "tests/support/pdf_reading.h"

namespace krv {
namespace {

using pdf::kFitPage;
using pdf::kPlaceFirstPage;
using pdf::kPlaceRanges;

// Titles with the page they lead to, children in brackets.
const char* showOutline =
    "def show(items):\n"
    "  return ' '.join(i['title'] + '@' + str(i['destpageposfrom1'])"
    " + (' (' + show(i['kids']) + ')' if i['kids'] else '') for i in items)\n"
    "print(show(d['outlines']))";

// The watermark forms drawn on each page, one letter per distinct drawing ("-" none).
std::string watermarkForms(const std::filesystem::path& pdf) {
    // The script follows a page's resources whether they are inline or a reference string. It
    // gives out letters by first sight of each form's stream data, pages in order and names sorted
    // within a page, so equal drawings share a letter. For example, "- A -" means only page 2 has
    // a form.
    return test::inspect(pdf,
                         "seen = {}\n"
                         "out = []\n"
                         "for p in d['pages']:\n"
                         "  res = get(p['object'])['/Resources']\n"
                         "  res = get(res) if isinstance(res, str) else res\n"
                         "  codes = ''\n"
                         "  for name, ref in sorted(res.get('/XObject', {}).items()):\n"
                         "    stream = objs['obj:' + ref]['stream']\n"
                         "    if stream['dict'].get('/Subtype') == '/Form':\n"
                         "      codes += seen.setdefault(stream['data'], chr(65 + len(seen)))\n"
                         "  out.append(codes or '-')\n"
                         "print(' '.join(out))",
                         "", "--json-stream-data=inline --decode-level=generalized");
}

class PdfWriterMarksTest : public test::PdfReportWriterTest {
protected:
    // Queues a marker row: its type, its user number and the text to look for. The tests below
    // show that pages whose text carries that text are the ones acted on.
    void mark(std::int32_t type, std::int32_t user, const char* marker) {
        writer.WPAR->WMFMARKQ->add(WmfMarkerRow{type, user, std::string_view(marker)});
    }
    // Queues a text watermark at font size 36. The tests show that page 0 reaches no page unless a
    // marker places it, and that -1 means the last page.
    void textWatermark(std::int32_t placeType, std::int32_t page, const char* font, const char* text) {
        PdfWatermarkRow& row = writer.WATERMARKS->WMQ.buffer();
        // The buffer is cleared first so that fields of the previous row, such as image settings,
        // do not carry over.
        row = PdfWatermarkRow{};
        row.WMKTYPE = watermarkText;
        row.PLACETYPE = placeType;
        row.PAGENO = page;
        row.FONTNAME = font;
        row.FONTSIZE = 36;
        row.NAMETEXT = text;
        writer.WATERMARKS->WMQ.add();
    }
};

// Page 2 carries the watermark marker and page 3 the bookmark marker. The watermark and the
// bookmark are both queued with page 0, so only the markers can give them a page.
TEST_F(PdfWriterMarksTest, MarkersGiveAWatermarkAndABookmarkTheirPages) {
    PageFileQueue pages = pagesOf({{"Page one"}, {"Page two", "WM#Copy"}, {"Page three", "BM#Totals"}});
    init("Marked");
    mark(markerWatermarkPage, 1, "WM#");
    mark(markerBookmark, 1, "BM#");
    textWatermark(kPlaceRanges, 0, "Arial", "STAMPED");
    writer.BOOKMARKS->SetDefaults(kFitPage, 0, 0, 0, 0, 0);
    // The outline below shows this single entry as Totals on page 3, so the marker's following
    // text took the place of this title.
    writer.BOOKMARKS->Add("Title to come", 0, 1);
    ASSERT_EQ(writer.Generate(pages, 1, 0, 0), 1);

    std::filesystem::path pdf = native("Marked.pdf");
    std::vector<std::string> texts = test::pageTexts(pdf);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Page one");
    EXPECT_NE(texts[1].find("Copy"), std::string::npos) << texts[1];
    // Only the marker is cut from the watermarked page; the rest of its text stays.
    EXPECT_EQ(texts[1].find("WM#"), std::string::npos) << texts[1];
    EXPECT_EQ(texts[2], "Page three") << "a bookmark's marked text is blanked whole";
    EXPECT_EQ(test::inspect(pdf, showOutline), "Totals@3\n");
    EXPECT_EQ(watermarkForms(pdf), "- A -\n") << "the marker placed the watermark";
    EXPECT_TRUE(test::qpdfCheckPasses(pdf));
}

TEST_F(PdfWriterMarksTest, BookmarkLevelsMakeATree) {
    struct Case {
        std::vector<int> levels;
        const char* outline;
    } cases[] = {
        {{1, 2, 2, 1, 2}, "A@1 (B@1 C@2) D@2 (E@3)\n"},
        {{0, -2, 1}, "A@1 (B@1) C@2\n"},  // 0 counts as 1, the sign is ignored
    };
    // Each case builds fresh pages and ends with Reset, without which the next init would keep the
    // first file name.
    for (const Case& c : cases) {
        PageFileQueue pages = pagesOf({{"One"}, {"Two"}, {"Three"}});
        init("Tree");
        // Gives the page of bookmark i; the second case uses only the first three entries. With
        // levels 1,2,2,1,2, B and C sit under A, and E sits under D.
        const int onPage[] = {1, 1, 2, 2, 3};
        for (std::size_t i = 0; i < c.levels.size(); ++i) {
            writer.BOOKMARKS->Add(std::string(1, static_cast<char>('A' + i)), onPage[i], c.levels[i]);
        }
        ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);
        EXPECT_EQ(test::inspect(native("Tree.pdf"), showOutline), c.outline);
        EXPECT_TRUE(test::qpdfCheckPasses(native("Tree.pdf")));
        writer.Reset();
    }
}

TEST_F(PdfWriterMarksTest, SinglePageWatermarksWaitForTheirPageAndStandardFontsKeepTheirStyle) {
    PageFileQueue pages = pagesOf({{"One"}, {"Two"}, {"Three"}, {"Four"}, {"Five"}});
    init("Watermarked");
    // Page -1 puts this watermark on the last page, page 5, while the page 0 row below is never
    // drawn.
    textWatermark(kPlaceRanges, -1, "9", "MARK");
    textWatermark(kPlaceRanges, 0, "9", "NEVER");
    textWatermark(kPlaceRanges, 1, "Times New Roman Bold", "MARK");
    textWatermark(kPlaceRanges, 2, "8", "MARK");
    textWatermark(kPlaceRanges, 3, "14", "MARK");
    textWatermark(kPlaceRanges, 4, "Arial", "MARK");
    PdfWatermarkRow& picture = writer.WATERMARKS->WMQ.buffer();
    picture = PdfWatermarkRow{};
    picture.WMKTYPE = watermarkImage;
    // kPlaceFirstPage puts the picture on page 1 only.
    picture.PLACETYPE = kPlaceFirstPage;
    picture.IMAGEPAGE = 1;
    picture.IMAGEWIDTH = 100;
    picture.IMAGEHEIGHT = 50;
    picture.NAMETEXT = test::writePage(native("logo.wmf"), {"LOGO"}, 2000, 1000);
    writer.WATERMARKS->WMQ.add();
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);

    // Font 9 draws as Times New Roman Bold on the last page, unlike 8 (Times New Roman);
    // 14 draws as Arial; the watermark of no page is nowhere; the picture is on page 1.
    std::filesystem::path pdf = native("Watermarked.pdf");
    // Page 1 shows A, the Times New Roman Bold text, and B, the picture. Page 5's font 9 text
    // draws the same as A, and pages 3 and 4 share D because 14 falls back to Arial.
    EXPECT_EQ(watermarkForms(pdf), "AB C D D A\n");
    EXPECT_TRUE(test::qpdfCheckPasses(pdf));
}

TEST(StandardFontName, NumbersPickStandardFontsAndNamesStay) {
    const std::pair<const char*, const char*> cases[] = {
        {"1", "Courier New Bold"}, {"9", "Times New Roman Bold"}, {"13", "Zapf Dingbats"},
        {"14", "Arial"},           {"-3", "Arial"},                {"Courier New  ", "Courier New"},
    };
    // The numbers in the cases pick standard fonts, while 14 and -3 give Arial. A name is kept as
    // given, with its trailing spaces trimmed.
    for (const auto& [name, font] : cases) EXPECT_EQ(StandardFontName(name), font) << name;
}

TEST_F(PdfWriterMarksTest, AnAnnotationOfNoPageGoesWhereItsMarkersPlaceIt) {
    PageFileQueue pages = pagesOf({{"One", "NOTE#"}, {"Two", "NOTE#Here"}, {"Three"}});
    init("Noted");
    mark(markerAnnotationPlace, 1, "NOTE#");
    // With page 0, the note goes wherever NOTE# appears, here pages 1 and 2, and is 30 wide and 20
    // high each time.
    writer.ANNOTATIONS->AddText(0, 0, 255, 0, 0, 30, 20, 0, 0, 0, 0, 0, 0, "Clerk", "Count again");
    // Page -1 puts the link on the last page, page 3, at its own rectangle.
    PdfAnnotationPlace link{.PAGENO = -1, .PLEFT = 72, .PTOP = 100, .PRIGHT = 144, .PBOTTOM = 80};
    writer.ANNOTATIONS->AddLink(link, "https://example.com/stock");
    // Styling returns 0 while the writer holds an annotation list.
    EXPECT_EQ(writer.SetAnnotationStyle(128, 0xFF, 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(writer.Generate(pages, 0, 0, 0), 1);

    // The note's top left corner at the marked text (36, 734.4), 30 wide and 20 high.
    std::filesystem::path pdf = native("Noted.pdf");
    // A top left corner at (36, 734.4) gives left 36, bottom 734.4 - 20 = 714.4, right 36 + 30 =
    // 66 and top 734.4.
    EXPECT_EQ(test::inspect(pdf,
                            "for p in d['pages']:\n"
                            "  print(' '.join(get(a)['/Subtype'] + str([round(v, 1) for v in get(a)['/Rect']])"
                            " for a in get(p['object']).get('/Annots', [])))"),
              "/Text[36, 714.4, 66, 734.4]\n/Text[36, 714.4, 66, 734.4]\n/Link[72, 80, 144, 100]\n");
    EXPECT_TRUE(test::qpdfCheckPasses(pdf));
    writer.Reset();
    EXPECT_EQ(writer.SetAnnotationStyle(255, 0, 0, 0, 0, 0, 0), -1) << "no list after Reset";
}

}  // namespace
}  // namespace krv
