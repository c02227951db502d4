#pragma once
// A dense report as the report engine writes it: a title, a page number, and 60 detail lines
// of eight columns (item, description, unit, five figures) a page, in Arial Narrow. Its page
// files are the real thing the benchmarks of page files and PDF pages play; they are removed
// with it.
//
//     DenseReport dense;
//     dense.printPage();                       // one more page file
//     for (const std::string& page : dense.report.pageQueue()) ...
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/listing_layout.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/report.h"

namespace krv::bench {

constexpr int kLinesPerPage = 60;

class DenseReport {
public:
    DenseReport() {
        static constexpr ListingColumn columns[] = {
            {0, 650, report::Align::Left},     {1000, 2100, report::Align::Left}, {3200, 650, report::Align::Left},
            {3800, 650, report::Align::Right}, {4500, 650, report::Align::Right}, {5200, 650, report::Align::Right},
            {5900, 650, report::Align::Right}, {6600, 650, report::Align::Right}};
        detail = buildListingLayout(report, {"Item Reorder Report", "Arial Narrow"}, kLinesPerPage, columns,
                                    [this](std::size_t column) { return cellText(static_cast<int>(column)); });
    }

    ~DenseReport() { removePages(); }
    DenseReport(const DenseReport&) = delete;
    DenseReport& operator=(const DenseReport&) = delete;

    void printPage() {
        for (int line = 0; line < kLinesPerPage; ++line) {
            ++row;
            report.print(detail);
        }
        report.endPage();
    }

    void removePages() {
        for (const std::string& page : report.pageQueue()) std::filesystem::remove(nativePath(page));
        report.clearPageQueue();
    }

    report::Report report;

private:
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

}  // namespace krv::bench
