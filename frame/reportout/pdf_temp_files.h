// The temporary PDF files of one output file, in the order they were written, and the
// merge that joins them into one file.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/queue.h"

namespace krv {

struct PdfTempFileRow {
    FixedString<260> PDFFILENAME;
    std::int32_t PDFPAGECOUNT = 0;
    std::int32_t PDFPASSOMITTED = 1;
    FixedString<128> PDFPASSWORD;
    FixedString<128> PDFBOOKMARK;  // a title for the merge; blank none
};

class PdfTempFiles {
public:
    PdfTempFiles() { Construct(); }
    ~PdfTempFiles() { Destroy(); }
    PdfTempFiles(const PdfTempFiles&) = delete;
    PdfTempFiles& operator=(const PdfTempFiles&) = delete;

    std::uint8_t DONEINIT = 0;
    std::uint8_t ADDBOOKMARKS = 0;
    std::unique_ptr<Queue<PdfTempFileRow>> FNQ;

    void Construct();
    void Start(std::uint8_t addBookmarks);
    // Lists a file that exists and reads as a PDF; the read result (0 listed).
    std::int32_t AddFile(std::string_view name, std::optional<std::string_view> password = std::nullopt,
                         std::optional<std::string_view> bookmark = std::nullopt);
    // Joins the listed files, in order, into `target`; 0 when it was written. With bookmarks
    // added (Start(1)), each file after the first that names one gets a top-level bookmark at
    // its first page. A single file is copied as it is.
    std::int32_t Merge(std::string_view target);
    void Finish(std::uint8_t deleteFiles);
    void Destroy() { FNQ.reset(); }

private:
    bool marksFile(const PdfTempFileRow& row) const;
};

// The long form of a path in the module's form: absolute, as the file system spells it.
std::string longPath(std::string_view path);

}  // namespace krv
