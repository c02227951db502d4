// 100 dense report pages: played from page files into one PDF by the page
// library, next to cairo drawing the same texts straight into a PDF.
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_page_library.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/report/metafile/metafile_writer.h"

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

void metafilesToPdf(benchmark::State& state) {
    const Pages& p = pages();
    std::string target = p.output("metafiles.pdf").string();
    for (auto _ : state) {
        pdf::PdfHandle document = 0;
        pdf::PXC_NewDocumentEx(&document);
        for (const auto& file : p.files()) {
            pdf::PdfHandle image = 0, page = 0;
            if (pdf::PXC_AddImageExA(document, file.c_str(), &image, 1) != 1) state.SkipWithError("image");
            pdf::PXC_AddPage(document, 612, 792, &page);
            pdf::PXC_PlaceImage(page, image, 0, 792, 612, 792);
            pdf::PXC_EndPage(page);
        }
        if (pdf::PXC_WriteDocumentExA(document, target.c_str(), 260, 0, "") != 0) state.SkipWithError("write");
        pdf::PXC_ReleaseDocument(document);
    }
}

void cairoDirect(benchmark::State& state) {
    std::string target = pages().output("direct.pdf").string();
    std::vector<std::string> texts;
    for (int page = 0; page < kPages; ++page) {
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                texts.push_back(windows1252::toUtf8(cellText(page, row, column)));
            }
        }
    }
    for (auto _ : state) {
        auto text = texts.begin();
        cairo_surface_t* surface = cairo_pdf_surface_create(target.c_str(), 612, 792);
        cairo_t* cr = cairo_create(surface);
        cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr, 8);
        for (int page = 0; page < kPages; ++page) {
            for (int row = 0; row < kRows; ++row) {
                for (int column = 0; column < kColumns; ++column) {
                    double x = (500 + column * 1250) * 0.072;
                    double y = (700 + row * 160) * 0.072;
                    cairo_save(cr);
                    cairo_rectangle(cr, x, y, 1200 * 0.072, 150 * 0.072);
                    cairo_clip(cr);
                    cairo_move_to(cr, x, y + 7.2);
                    cairo_show_text(cr, (text++)->c_str());
                    cairo_restore(cr);
                }
            }
            cairo_show_page(cr);
        }
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) state.SkipWithError("cairo drawing");
        cairo_destroy(cr);
        cairo_surface_finish(surface);
        if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) state.SkipWithError("cairo output");
        cairo_surface_destroy(surface);
    }
}

BENCHMARK(metafilesToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(cairoDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps each benchmark's time per iteration for the ratio line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double ours = reporter.times["metafilesToPdf/min_time:2.000"];
    double reference = reporter.times["cairoDirect/min_time:2.000"];
    if (reference > 0) std::printf("ratio metafile_to_pdf %.3f\n", ours / reference);
    benchmark::Shutdown();
    return 0;
}
