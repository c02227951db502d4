#pragma once
// What a report gave the person, read back for a test: the text lines of the pages the
// previewer was shown and the export rows.
#include <regex>
#include <string>
#include <vector>

#include "platform/kits/preview/scripted_previewer.h"
#include "records/globals.h"

namespace krv::test {

// `text` with its runs of blanks read as one and no blanks at either end.
inline std::string singleSpaced(const std::string& text) {
    std::string spaced = std::regex_replace(text, std::regex(" +"), " ");
    const auto first = spaced.find_first_not_of(' ');
    return first == std::string::npos ? "" : spaced.substr(first, spaced.find_last_not_of(' ') - first + 1);
}

// The text lines of each page of the last preview, single-spaced.
inline std::vector<std::vector<std::string>> previewedPages(const preview::ScriptedPreviewer& previewer) {
    std::vector<std::vector<std::string>> pages;
    if (previewer.calls().empty()) return pages;
    for (const auto& page : previewer.calls().back().pageLines) {
        pages.emplace_back();
        for (const std::string& text : page) pages.back().push_back(singleSpaced(text));
    }
    return pages;
}

// The export rows of the report printed last.
inline std::vector<std::string> exportRows() {
    std::vector<std::string> rows;
    (void)GLO.RXQUEUE.forEachRow([&](const std::string& row) { rows.push_back(krv::clip(row)); });
    return rows;
}

}  // namespace krv::test
