// A small report for the tests: letter paper, a header with a title and the page number,
// a footer, and helpers to add bands and read the printed pages back.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/report/metafile/metafile_reader.h"
#include "platform/runtime/report/metafile/page_text.h"
#include "platform/runtime/report/report.h"

namespace krv::report::testing {

// Builds a band control from a use name and a position; parent and text stay at their defaults.
inline ReportControl band(ControlType type, std::string name, int x, int y, int width, int height) {
    ReportControl control;
    control.type = type;
    control.useName = std::move(name);
    control.x = x;
    control.y = y;
    control.width = width;
    control.height = height;
    return control;
}

// Builds a string control positioned inside its parent band, 170 units high unless another height
// is given.
inline ReportControl label(int parent, std::string text, int x, int y, int width, int height = 170) {
    ReportControl control;
    control.type = ControlType::String;
    control.parent = parent;
    control.text = std::move(text);
    control.x = x;
    control.y = y;
    control.width = width;
    control.height = height;
    return control;
}

// A Report along with the indices that add returned for its header and footer bands.
struct SmallReport {
    Report report;
    int header = 0;
    int footer = 0;

    // Header 500..1300, detail area 1500..9500, footer at 9625.
    SmallReport() {
        header = report.add(band(ControlType::HeaderBand, "?HEADER", 500, 500, 7500, 800));
        report.add(label(header, "Stock Report", 0, 0, 3000));
        footer = report.add(band(ControlType::FooterBand, "?FOOTER", 500, 9625, 7500, 300));
        report.add(label(footer, "Page:", 0, 0, 500));
        // The page-number label has empty text; Special::PageNumber with the picture @n4 fills it,
        // giving "   1" on page one.
        ReportControl page = label(footer, "", 600, 0, 600);
        page.special = Special::PageNumber;
        page.picture = "@n4";
        report.add(page);
    }

    int addDetail(std::string name, int width, int height, std::string text) {
        // The label added straight after the band gets index detail + 1, which tests use to change
        // its text.
        int detail = report.add(band(ControlType::DetailBand, std::move(name), 0, 0, width, height));
        report.add(label(detail, std::move(text), 0, 0, width));
        return detail;
    }
};

// If the index is past the queue or the file cannot be read, the expectation fails and an empty
// Metafile is returned, so callers see no records.
inline metafile::Metafile readPage(const Report& report, std::size_t index) {
    metafile::Metafile page;
    std::string error;
    EXPECT_LT(index, report.pageQueue().size());
    if (index < report.pageQueue().size()) {
        EXPECT_TRUE(metafile::readMetafile(nativePath(report.pageQueue()[index]), page, error)) << error;
    }
    return page;
}

inline std::vector<std::string> pageLines(const Report& report, std::size_t index) {
    return metafile::pageTextLines(readPage(report, index));
}

// Removes every page file the report wrote.
inline void removePages(const Report& report) {
    for (const std::string& name : report.pageQueue()) std::filesystem::remove(nativePath(name));
}

}  // namespace krv::report::testing
