// Temporary files of the PDF output: a private folder (mode 0700) made on first
// use, with files created exclusively (mode 0600) inside it. The folder and
// whatever is left in it are removed when the folder object goes.
#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace krv::pdf {

class PdfTempFolder {
public:
    PdfTempFolder() = default;
    ~PdfTempFolder();
    PdfTempFolder(const PdfTempFolder&) = delete;
    PdfTempFolder& operator=(const PdfTempFolder&) = delete;

    // The folder of this run, removed at exit.
    static PdfTempFolder& forThisRun();

    // A new empty file whose name ends in suffix; nothing with a message in
    // error when it cannot be made.
    std::optional<std::filesystem::path> createFile(std::string_view suffix, std::string& error);

private:
    std::mutex mutex_;
    std::filesystem::path folder_;
};

}  // namespace krv::pdf
