// Pages of a dense report (60 detail lines of eight columns each) written as metafile
// page files, next to writing the same bytes to new files with plain writes.
// Ends with: ratio report_pages_vs_plain_writes X (seconds per page, ours / plain).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <unistd.h>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/report.h"

namespace {

using namespace krv::report;

constexpr int kLinesPerPage = 60;

class DenseReport {
public:
    DenseReport() {
        ReportControl band;
        band.type = ControlType::HeaderBand;
        band.x = 500;
        band.y = 300;
        band.width = 7500;
        band.height = 600;
        int header = report.add(band);
        add(header, "Item Reorder Report", 0, 0, 4000, Align::Left);
        band.type = ControlType::FooterBand;
        band.y = 10300;
        band.height = 300;
        int footer = report.add(band);
        ReportControl page = text(footer, "", 0, 0, 1000, Align::Left);
        page.special = Special::PageNumber;
        page.picture = "pPage: <<<#p";
        report.add(page);
        report.detailArea() = {500, 1000, 7500, kLinesPerPage * 150};
        band.type = ControlType::DetailBand;
        band.x = 0;
        band.y = 0;
        band.height = 150;
        detail = report.add(band);
        const int columns[] = {0, 1000, 3200, 3800, 4500, 5200, 5900, 6600};
        for (int column = 0; column < 8; ++column) {
            ReportControl cell = text(detail, "", columns[column], 0, column == 1 ? 2100 : 650,
                                      column < 3 ? Align::Left : Align::Right);
            cell.source = [this, column] { return cellText(column); };
            report.add(cell);
        }
    }

    ~DenseReport() { removePages(); }

    void printPage() {
        for (int line = 0; line < kLinesPerPage; ++line) {
            ++row;
            report.print(detail);
        }
        report.endPage();
    }

    void removePages() {
        for (const std::string& page : report.pageQueue()) std::filesystem::remove(krv::nativePath(page));
        report.clearPageQueue();
    }

    Report report;

private:
    ReportControl text(int parent, std::string value, int x, int y, int width, Align align) {
        ReportControl control;
        control.parent = parent;
        control.text = std::move(value);
        control.x = x;
        control.y = y;
        control.width = width;
        control.height = 140;
        control.align = align;
        control.font.face = "Arial Narrow";
        control.font.height = 111;
        return control;
    }
    void add(int parent, std::string value, int x, int y, int width, Align align) {
        report.add(text(parent, std::move(value), x, y, width, align));
    }
    std::string cellText(int column) const {
        char cell[64];
        switch (column) {
            case 0: std::snprintf(cell, sizeof cell, "ITEM-%06ld", row); break;
            case 1: std::snprintf(cell, sizeof cell, "Galvanised pipe fitting %ld", row % 977); break;
            case 2: return "EACH";
            default: std::snprintf(cell, sizeof cell, "%ld.%04ld", row * column % 9973, row % 10000); break;
        }
        return cell;
    }

    int detail = 0;
    long row = 0;
};

std::vector<char> samplePage() {
    DenseReport dense;
    dense.printPage();
    std::ifstream in(krv::nativePath(dense.report.pageQueue()[0]), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ReportPages(benchmark::State& state) {
    DenseReport dense;
    for (auto _ : state) {
        dense.printPage();
        state.PauseTiming();
        dense.removePages();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ReportPages)->Unit(benchmark::kMicrosecond);

void BM_PlainWrites(benchmark::State& state) {
    std::vector<char> bytes = samplePage();
    std::string error;
    std::optional<krv::TempFolder> folder = krv::TempFolder::create("krv-bench", error);
    if (!folder) {
        state.SkipWithError(error.c_str());
        return;
    }
    long count = 0;
    for (auto _ : state) {
        std::string name = folder->string() + "/page" + std::to_string(++count) + ".wmf";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
        ::close(fd);
        state.PauseTiming();
        ::unlink(name.c_str());
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["bytes_per_page"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_PlainWrites)->Unit(benchmark::kMicrosecond);

// Keeps the time per iteration of every benchmark run.
class Keeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) perPage[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> perPage;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Keeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    benchmark::Shutdown();
    double ours = keeper.perPage["BM_ReportPages"];
    double plain = keeper.perPage["BM_PlainWrites"];
    if (ours > 0 && plain > 0) {
        std::printf("report pages per second %.0f\n", 1e6 / ours);
        std::printf("ratio report_pages_vs_plain_writes %.2f\n", ours / plain);
    }
    return 0;
}
