// Joins whole PDF files into one, pages in order, without decoding or recompressing
// anything: each file's objects are copied as they are, renumbered, under one new page
// tree and catalogue; the first file's document information is kept. It reads files
// written in one go with a classic cross-reference table (as the page documents write
// them) and refuses, with a message, any other, or one whose catalogue holds more than
// its pages, rather than write a file that loses something. What it holds does not grow
// with the pages joined: one file at a time, and of the joined file only the page-tree
// nodes being filled; the cross-reference table waits in a temporary file that has no name
// (in the temporary folder, or beside the target), so nothing is left of it either way.
//
//     std::int32_t result = joinPdfFiles({"a.pdf", "b.pdf"}, "joined.pdf");
//     if (result != kPdfOk) log(pdfLastErrorText());
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace krv::pdf {

// kPdfOk, or a negative code (kPdfErrorArgument, kPdfErrorFileRead, kPdfErrorNotSupported,
// kPdfErrorFileWrite) with the reason in pdfLastErrorText(); nothing is left at `target`
// after a failure.
std::int32_t joinPdfFiles(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& target);

}  // namespace krv::pdf
