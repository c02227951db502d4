// 100 dense report pages: played from page files into one PDF by the page library, next to
// cairo drawing the same texts straight into a PDF, back to back in paired rounds (their order
// alternating); once for pages written text by text, and once for pages the report engine
// wrote (bench/support/dense_report.h), cairo drawing the texts read back from them. Ends with
//   ratio metafile_to_pdf X       (ours divided by cairo, the median over the rounds; goal 1)
//   ratio report_pages_to_pdf X   (the same for the report engine's pages; goal 1.5)
// both on processor time, and fails when a goal is missed or a side fails to make its PDF.
#include <cairo-pdf.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/dense_report.h"
#include "bench/support/paired_rounds.h"
#include "platform/kits/pdf/pdf_page_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/metafile_writer.h"
#include "platform/runtime/report/metafile/page_text.h"

namespace {

using namespace krv;

constexpr int kPages = 100;
constexpr int kRows = 60;
constexpr int kColumns = 6;

std::string cellText(int page, int row, int column) {
    static const char* const words[] = {"Bin A-12", "Hex bolt M8 x 40", "Caf\xE9 tables", "1,250.00", "EA", "Warehouse 3"};
    return std::string(words[column]) + " " + std::to_string(page * kRows + row);
}

class Pages {
public:
    Pages() {
        for (int page = 0; page < kPages; ++page) {
            metafile::MetafileWriter writer;
            writer.beginPage(8500, 11000);
            writer.useFont({.face = "Arial", .height = 111});
            writer.setBackgroundMode(metafile::BackgroundMode::Transparent);
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    int x = 500 + column * 1250;
                    int y = 700 + row * 160;
                    writer.textOut(x, y, cellText(page, row, column), metafile::Rect{x, y, x + 1200, y + 150});
                }
            }
            std::string error;
            files_.push_back(folder_ / ("page" + std::to_string(page) + ".wmf"));
            if (!writer.finishToFile(files_.back(), error)) std::abort();
        }
    }

    const std::vector<std::filesystem::path>& files() const { return files_; }
    std::filesystem::path output(const char* name) const { return folder_ / name; }

private:
    TempFolder folder_{"krv-bench-pdf"};
    std::vector<std::filesystem::path> files_;
};

Pages& pages() {
    static Pages instance;
    return instance;
}

constexpr int rounds = 7;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(what);
}

void metafilesToPdf(const std::vector<std::filesystem::path>& files, const std::string& target) {
    pdf::PdfHandle document = 0;
    pdf::PXC_NewDocumentEx(&document);
    for (const auto& file : files) {
        pdf::PdfHandle image = 0, page = 0;
        check(pdf::PXC_AddImageExA(document, file.c_str(), &image, 1) == 1, "a page file was not read");
        pdf::PXC_AddPage(document, 612, 792, &page);
        pdf::PXC_PlaceImage(page, image, 0, 792, 612, 792);
        pdf::PXC_EndPage(page);
    }
    check(pdf::PXC_WriteDocumentExA(document, target.c_str(), 260, 0, "") == 0, "the PDF was not written");
    pdf::PXC_ReleaseDocument(document);
}

// A text as cairo draws it: UTF-8, its place and its clip, in thousandths of an inch.
struct PlacedText {
    std::string utf8;
    int x, y;
    metafile::Rect clip;
};
using PageOfTexts = std::vector<PlacedText>;

std::vector<PageOfTexts> cellTexts() {
    std::vector<PageOfTexts> pages(kPages);
    for (int page = 0; page < kPages; ++page) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int x = 500 + column * 1250, y = 700 + row * 160;
                pages[static_cast<std::size_t>(page)].push_back(
                    {windows1252::toUtf8(cellText(page, row, column)), x, y, metafile::Rect{x, y, x + 1200, y + 150}});
            }
        }
    }
    return pages;
}

// The texts of each page file, read back as a reader of the PDF would find them.
std::vector<PageOfTexts> textsOf(const std::vector<std::filesystem::path>& files) {
    std::vector<PageOfTexts> pages;
    for (const auto& file : files) {
        metafile::Metafile page;
        std::string error;
        check(metafile::readMetafile(file, page, error), "a page file was not read back");
        PageOfTexts& texts = pages.emplace_back();
        for (const metafile::PageText& text : metafile::pageTexts(page))
            texts.push_back({windows1252::toUtf8(text.text), text.x, text.y, text.clip});
    }
    return pages;
}

void cairoDirect(const std::vector<PageOfTexts>& pages, const char* face, const std::string& target) {
    cairo_surface_t* surface = cairo_pdf_surface_create(target.c_str(), 612, 792);
    cairo_t* cr = cairo_create(surface);
    cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 8);
    for (const PageOfTexts& texts : pages) {
        for (const PlacedText& text : texts) {
            cairo_save(cr);
            cairo_rectangle(cr, text.clip.left * 0.072, text.clip.top * 0.072,
                            (text.clip.right - text.clip.left) * 0.072, (text.clip.bottom - text.clip.top) * 0.072);
            cairo_clip(cr);
            cairo_move_to(cr, text.x * 0.072, text.y * 0.072 + 7.2);
            cairo_show_text(cr, text.utf8.c_str());
            cairo_restore(cr);
        }
        cairo_show_page(cr);
    }
    const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const bool written = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    check(drawn && written, "cairo did not make its PDF");
}

// Paired rounds of `ours` against `reference`, each run once untimed first (fonts loaded,
// caches filled); their order alternates.
template <class Ours, class Reference>
krv::bench::PairedRatio pairedRounds(const char* name, double goal, Ours ours, Reference reference) {
    ours();
    reference();
    krv::bench::PairedRatio ratio(name, goal, krv::bench::Judged::onProcessorTime);
    for (int round = 1; round <= rounds; ++round) {
        krv::bench::Timing oursTime, referenceTime;
        if (round % 2) {
            oursTime = krv::bench::timed(ours);
            referenceTime = krv::bench::timed(reference);
        } else {
            referenceTime = krv::bench::timed(reference);
            oursTime = krv::bench::timed(ours);
        }
        ratio.add(oursTime, referenceTime);
    }
    return ratio;
}

}  // namespace

int main() {
    try {
        const Pages& p = pages();
        const std::string ours = p.output("metafiles.pdf").string(), reference = p.output("direct.pdf").string();
        const std::vector<PageOfTexts> texts = cellTexts();
        const krv::bench::PairedRatio synthetic = pairedRounds(
            "metafile_to_pdf", 1.0, [&] { metafilesToPdf(p.files(), ours); },
            [&] { cairoDirect(texts, "Liberation Sans", reference); });

        bench::DenseReport dense;
        for (int page = 0; page < kPages; ++page) dense.printPage();
        std::vector<std::filesystem::path> reportFiles;
        for (const std::string& page : dense.report.pageQueue()) reportFiles.emplace_back(nativePath(page));
        const std::vector<PageOfTexts> reportTexts = textsOf(reportFiles);
        const krv::bench::PairedRatio real = pairedRounds(
            "report_pages_to_pdf", 1.5, [&] { metafilesToPdf(reportFiles, ours); },
            [&] { cairoDirect(reportTexts, "Liberation Sans Narrow", reference); });

        synthetic.report();
        real.report();
        synthetic.ratioLine();
        real.ratioLine();
        return synthetic.met() && real.met() ? 0 : 1;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 2;
    }
}
