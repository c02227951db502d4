// The heap the PDF joiner holds as the pages grow: report pages in files of 200 pages, as a
// long report's output is drawn in chunks, joined into one PDF, once for 1,000 pages and once
// for 30,000, each in a process of its own while the heap in use is sampled. A joiner that
// keeps nothing per page or per object peaks at about the same heap however many pages it
// joins. Prints how long each join took (the median of a few), then
//   ratio pdf_join_memory_growth X   (the 30,000-page peak over the 1,000-page peak; goal 1.25)
// and fails when the figure misses its goal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/support/own_process_figures.h"
#include "bench/support/paired_rounds.h"
#include "platform/kits/pdf/pdf_error.h"
#include "platform/kits/pdf/pdf_join.h"
#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/core/temp_folder.h"

namespace {

using namespace krv;

constexpr int kShortPages = 1000;
constexpr int kLongPages = 30000;
constexpr int kPagesPerFile = 200;
constexpr int kLinesPerPage = 20;
constexpr int kTimedJoins = 3;
constexpr double kGoal = 1.25;

// A page file's PDF as cairo writes one: an embedded font, and for each page its object,
// its own resources, its content stream and that stream's length as an object of its own.
std::string partFile(int firstPage, int pages) {
    std::string file = "%PDF-1.5\n";
    std::vector<std::size_t> offsets;
    const auto object = [&](const std::string& text) {
        offsets.push_back(file.size());
        file += std::to_string(offsets.size()) + " 0 obj\n" + text + "\nendobj\n";
    };
    std::string kids;
    for (int page = 0; page < pages; ++page) kids += " " + std::to_string(4 + 4 * page) + " 0 R";
    object("<< /Type /Catalog /Pages 2 0 R >>");
    object("<< /Type /Pages /Kids [" + kids + " ] /Count " + std::to_string(pages) + " >>");
    const std::string font(12000, 'F');
    object("<< /Length " + std::to_string(font.size()) + " >>\nstream\n" + font + "\nendstream");
    for (int page = 0; page < pages; ++page) {
        const int number = 4 + 4 * page;
        std::string content = "BT /f-0-0 8 Tf\n";
        for (int line = 0; line < kLinesPerPage; ++line) {
            content += "36 " + std::to_string(740 - 12 * line) + " Td (ITEM-" + std::to_string(firstPage + page) + "-" +
                       std::to_string(line) + " Galvanised pipe fitting 12.50 EA) Tj\n";
        }
        content += "ET";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources " + std::to_string(number + 1) +
               " 0 R /Contents " + std::to_string(number + 2) + " 0 R >>");
        object("<< /Font << /f-0-0 3 0 R >> >>");
        object("<< /Length " + std::to_string(number + 3) + " 0 R >>\nstream\n" + content + "\nendstream");
        object(std::to_string(content.size()));
    }
    const std::size_t table = file.size();
    file += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    char line[32];
    for (std::size_t offset : offsets) {
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        file += line;
    }
    file += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            std::to_string(table) + "\n%%EOF\n";
    return file;
}

// The page files of `pages` pages, written in `folder`.
std::vector<std::filesystem::path> partFiles(const TempFolder& folder, int pages) {
    std::vector<std::filesystem::path> parts;
    for (int first = 0; first < pages; first += kPagesPerFile) {
        parts.push_back(folder / ("part" + std::to_string(parts.size()) + ".pdf"));
        std::ofstream(parts.back(), std::ios::binary) << partFile(first, std::min(kPagesPerFile, pages - first));
    }
    return parts;
}

void join(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& target) {
    if (pdf::joinPdfFiles(parts, target) != pdf::kPdfOk) throw std::runtime_error(pdf::pdfLastErrorText());
}

// The median time of a few joins of `pages` pages, in seconds.
double joinSeconds(int pages) {
    TempFolder folder("krv-bench-join");
    const std::vector<std::filesystem::path> parts = partFiles(folder, pages);
    std::vector<double> seconds(kTimedJoins);
    for (double& round : seconds) round = bench::timed([&] { join(parts, folder / "joined.pdf"); }).wall;
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

}  // namespace

int run(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--peak-heap") {
        TempFolder folder("krv-bench-join");
        const std::vector<std::filesystem::path> parts = partFiles(folder, std::atoi(argv[2]));
        // The list of files is the caller's: only what the join takes on top of it counts.
        const long before = bench::heapInUse();
        std::printf("%ld\n", bench::peakWhile(bench::heapInUse, [&] { join(parts, folder / "joined.pdf"); }) - before);
        return 0;
    }
    std::printf("join time: %d pages %.3f s, %d pages %.3f s (median of %d)\n", kShortPages, joinSeconds(kShortPages),
                kLongPages, joinSeconds(kLongPages), kTimedJoins);
    return bench::peakHeapGrowth(argv[0], "pdf_join_memory_growth", kShortPages, kLongPages, kGoal);
}

int main(int argc, char** argv) { return krv::bench::reportingFailures(run, argc, argv); }
