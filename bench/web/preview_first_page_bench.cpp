// How soon a person in a browser sees page 1 of a long report: the inventory valuation run in
// preview until its first page's picture is made and read as the page fetches it, against the
// report's own run to PDF, in paired rounds whose order alternates. Both include the data
// pass; a previewer that drew every page before showing the first would take far longer than
// the PDF on a long report. The figure is judged on the process's processor time of each side
// (the preview's up to page 1), so that other work on the machine does not decide it; wall
// times and the seconds from the pass's end to page 1 are printed beside it.
//
//   bench_web_preview_first_page [FOLDER]
//     FOLDER: the bench company of the report benchmarks (made there once, slowly); without
//     it, a company of 6,000 items with two stock rows each, made in a temporary folder in
//     a few seconds.
//
//   ratio preview_first_page X             (wall time)
//   ratio preview_first_page_processor X   (processor time; goal 1.5)
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/reports/bench_company.h"
#include "bench/reports/report_run_bench.h"
#include "bench/support/paired_rounds.h"
#include "platform/kits/preview/print_preview.h"
#include "platform/runtime/core/decimal.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/user_seam.h"
#include "platform/runtime/ui/window.h"
#include "records/records.h"
#include "records/short_write.h"

namespace {

using namespace krv;
using Clock = std::chrono::steady_clock;

constexpr int rounds = 5;
constexpr int smallCompanyItems = 6000;
constexpr double goal = 1.5;

void check(int code) {
    if (code != 0) throw std::runtime_error("small company: " + threadError().text);
}

// Items with two stock rows and two purchase lots each, at four locations.
void makeSmallCompany(const std::string& folder) {
    if (!createCompanyDatabase(folder)) check(errorCode() ? errorCode() : 2);
    setDataFolder(folder);
    check(openFiles({&INMaster, &INItem, &INPurch}));
    check(inWriteTransaction({&INMaster, &INItem, &INPurch}, [] {
        for (int n = 0; n < smallCompanyItems; ++n) {
            char id[16];
            std::snprintf(id, sizeof id, "IT%05d", n);
            INMaster.clear();
            INM.ItemID = id;
            INM.Description = "Bench item " + std::to_string(n);
            INM.Unit = "EA";
            INM.Active = 1;
            check(INMaster.add());
            for (int k = 0; k < 2; ++k) {
                INItem.clear();
                INI.ItemID = id;
                INI.LocationID = "LOC" + std::to_string((n + k) % 4);
                INI.BinID = "A" + std::to_string(k);
                INI.QuantityOnHand = Decimal(static_cast<long long>(n % 50 + k + 1));
                check(INItem.add());
                INPurch.clear();
                INPU.ItemID = id;
                INPU.Date = 79000 + k * 10;
                INPU.Quantity = Decimal(static_cast<long long>(n % 40 + 5));
                INPU.UnitCost = 1.0 + (n % 500) / 100.0;
                INPU.LocationID = INI.LocationID;
                INPU.BinID = INI.BinID;
                check(INPurch.add());
            }
        }
        return 0;
    }));
}

// The person while the report runs in preview: notes when the progress window closes (the
// pass's end); the report asks nothing else.
class PassWatcher : public ui::UserSeam {
public:
    void awaitInput(ui::Window& window) override {
        throw std::logic_error("the report waited for input in " + window.caption);
    }
    int messageBox(const ui::MessageRequest&) override { return 2; }
    int popup(const ui::PopupRequest&) override { return 0; }
    std::optional<std::string> fileDialog(const ui::FileRequest&) override { return std::nullopt; }
    long calendar(const ui::CalendarRequest&) override { return 0; }
    void notice(const ui::Notice& notice) override {
        if (notice.kind == ui::NoticeKind::WindowClosed && notice.text == "Generating Report") passEnded = Clock::now();
    }

    Clock::time_point passEnded{};
};

struct FirstPage {
    double sinceStart = 0;  // seconds from the run's start to page 1 read
    double processor = 0;   // the process's processor seconds from the run's start to page 1 read
    double sincePass = 0;   // seconds from the pass's end to page 1 read
    std::size_t pages = 0;
};

// The valuation in preview; the viewer reads page 1's picture as the page fetches it, notes
// the time and closes the preview.
FirstPage previewToFirstPage(const std::string& folder) {
    PassWatcher person;
    FirstPage first;
    Clock::time_point shown{};
    double processorShown = 0;
    preview::setPreviewViewer([&](const preview::PreviewPictures& pictures, const preview::PreviewArguments&,
                                  preview::PreviewFlags&) -> long {
        std::string png;
        if (!pictures.empty() && preview::previewPicture(pictures.front())) {
            std::ifstream in(pictures.front(), std::ios::binary);
            png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        if (png.size() < 8) throw std::runtime_error("page 1 was not drawn");
        shown = Clock::now();
        processorShown = bench::processCpuSeconds();
        first.pages = pictures.size();
        return 0;
    });
    const Clock::time_point start = Clock::now();
    const double processorStart = bench::processCpuSeconds();
    (void)bench::runStockReport(folder, bench::StockReport::Valuation, person, preview::previewer());
    preview::setPreviewViewer(nullptr);
    first.sinceStart = std::chrono::duration<double>(shown - start).count();
    first.processor = processorShown - processorStart;
    first.sincePass = std::chrono::duration<double>(shown - person.passEnded).count();
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        std::optional<TempFolder> small;
        std::string folder;
        if (argc > 1) {
            folder = argv[1];
            bench::useBenchCompany(folder);
        } else {
            small.emplace("krv-bench-preview");
            folder = small->path().string();
            makeSmallCompany(folder);
        }
        bench::PairedRatio firstPage("preview_first_page", goal, bench::Judged::onProcessorTime);
        std::vector<double> afterPass;
        std::size_t pages = 0;
        for (int round = 0; round < rounds; ++round) {
            FirstPage preview;
            bench::ReportRun pdf;
            if (round % 2 == 0) {
                preview = previewToFirstPage(folder);
                pdf = bench::stockReportToPdf(folder, bench::StockReport::Valuation);
            } else {
                pdf = bench::stockReportToPdf(folder, bench::StockReport::Valuation);
                preview = previewToFirstPage(folder);
            }
            firstPage.add({preview.sinceStart, preview.processor}, {pdf.seconds, pdf.processorSeconds});
            afterPass.push_back(preview.sincePass);
            pages = preview.pages;
        }
        std::printf("valuation of %zu pages: page 1 shown a median %.3f s after the pass's end\n", pages,
                    bench::median(afterPass));
        firstPage.report();
        firstPage.ratioLine();
        return firstPage.met() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_web_preview_first_page: %s\n", e.what());
        return 2;
    }
}
