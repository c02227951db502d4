// Helpers of the PDF engine's tests: page files, a page document made from
// them, and the output of poppler's and qpdf's command-line tools.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_sdk_types.h"
#include "platform/runtime/report/metafile/metafile_types.h"
#include "tests/support/command_line.h"
#include "tests/support/pdf_reading.h"
#include "tests/support/pdf_page_sizes.h"

namespace krv::pdf::test {

using krv::test::CommandResult;
using krv::test::pageSizes;
using krv::test::quoted;

// Runs a command line built by the test from its own paths.
inline CommandResult run(const std::string& commandLine) { return krv::test::runCommand(commandLine); }

using krv::test::inspect;
using krv::test::pageTexts;

// UTF-16 from UTF-8, for the W calls.
std::u16string wide(const std::string& utf8);

// Reads a PDF into a new tools document; returns its handle (0 on failure).
PdfHandle readDocument(const std::filesystem::path& pdf);

// A page file with the given lines of Windows-1252 text, one per 0.3 inch.
std::filesystem::path writePageFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                                    metafile::Orientation orientation = metafile::Orientation::Portrait);

// Makes a PDF from page files the way the report output does: one page per
// file, the page file stretched over the whole page. Returns the write result.
std::int32_t makePdf(const std::vector<std::filesystem::path>& pageFiles, const std::filesystem::path& pdf);

}  // namespace krv::pdf::test
