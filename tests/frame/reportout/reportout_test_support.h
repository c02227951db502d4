// Helpers of the report output tests: a private temporary folder for the run, page files
// written with the metafile writer, and what poppler's and qpdf's tools say of a PDF.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/core/temp_folder.h"
#include "platform/runtime/report/metafile/metafile_types.h"
#include "tests/support/command_line.h"
#include "tests/support/pdf_page_sizes.h"

namespace krv::test {

// A temporary folder that is also the configured temporary folder while it lives.
class ConfiguredTempFolder {
public:
    ConfiguredTempFolder();
    ~ConfiguredTempFolder();
    ConfiguredTempFolder(const ConfiguredTempFolder&) = delete;
    ConfiguredTempFolder& operator=(const ConfiguredTempFolder&) = delete;

    const std::filesystem::path& path() const { return folder_.path(); }
    std::string module(const std::string& name) const;  // a file in it, in module form
    std::vector<std::string> files() const;              // names of the files in it, sorted

private:
    TempFolder folder_{"krv-reportout"};
};

// A page file of the given size (thousandths of an inch) with one text line per 0.3 inch.
std::string writePage(const std::filesystem::path& path, const std::vector<std::string>& lines, int width = 8500,
                      int height = 11000, metafile::Orientation orientation = metafile::Orientation::Portrait);

// The text pdftotext reads, qpdf --check's verdict.
std::string pdfText(const std::filesystem::path& pdf);
bool qpdfCheckPasses(const std::filesystem::path& pdf, const std::string& password = "");

}  // namespace krv::test
