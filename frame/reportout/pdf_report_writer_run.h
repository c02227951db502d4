// The state of one PdfReportWriter::Generate, shared by its page loop and its finishing
// of each output file. Private to the writer's own files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/reportout/pdf_page_chunks.h"
#include "frame/reportout/pdf_page_list.h"
#include "frame/reportout/pdf_report_writer.h"

namespace krv {

struct PdfReportWriter::Run {
    // Where the output files' names come from.
    enum class Naming {
        Single,    // FILENAME
        Numbered,  // split: the base name and _1 .. _3, _01 .. _12
        Listed,    // split: the rows of OUTFILENAMELIST in order
        Carried,   // output-name markers on the pages
    };
    // A page that carries a new name: it waits, with what was found on it, for its file.
    struct HeldPage {
        PdfPageEntry entry;
        std::vector<WmfObjectRow> found;
    };

    std::int32_t batch = 0;
    std::size_t pagesPerFile = 0;
    std::size_t inputPosition = 0;  // rows of the page-file queue used so far
    Naming naming = Naming::Single;
    FileNameParts outputName;       // of the current output file; blank: it cannot be written
    std::string baseName;
    int numberDigits = 0;
    int outputCounter = 0;
    std::string carriedName;        // as the pages of the current output file carry it
    std::optional<HeldPage> held;
    PdfPageList pageList;
    std::size_t firstPage = 0;  // the report's page number of the page list's first entry
    std::size_t pagePosition = 0;
    PdfDocument document;
    // The pages of the current output file being drawn on several threads instead.
    std::unique_ptr<PdfPageChunks> chunks;
    PdfTempFiles tempFiles;
    // The output file as its one page document wrote it, when nothing is left to add to it.
    std::string finishedFile;
    // Why a batch or a chunk of the current output file could not be written: the file is not
    // made of the rest of its pages. Empty while every part was written.
    std::string partUnwritten;
    bool cancelled = false;
    bool everyFileWritten = true;
    // A page whose file could not be read ends the run: no file is made of a report that
    // lacks a page.
    bool pageUnread = false;
};

// A unique name with the extension ".pdf" in the temporary folder (long form), made an empty
// file when `keepReservation`, so that no other run takes it; empty when no name could be had.
std::string reserveTempPdf(bool keepReservation);
void removeFile(const std::string& name);
// Puts the finished file `from` at `to` (module names), replacing what was there; false
// when it cannot, with `from` left in place.
bool moveFile(const std::string& from, const std::string& to);

}  // namespace krv
