#include "platform/kits/pdf/pdf_temp_folder.h"

namespace krv::pdf {

PdfTempFolder& PdfTempFolder::forThisRun() {
    static PdfTempFolder folder;
    return folder;
}

std::optional<std::filesystem::path> PdfTempFolder::createFile(std::string_view suffix, std::string& error) {
    std::lock_guard lock(mutex_);
    // A folder removed under the run (a temporary-file cleaner, a test's own temporary
    // folder gone) is made anew.
    std::error_code ignored;
    if (!folder_ || !std::filesystem::is_directory(folder_->path(), ignored)) folder_ = TempFolder::create("krv-pdf", error);
    if (!folder_) return std::nullopt;
    return folder_->createFile("pdf", suffix, error);
}

}  // namespace krv::pdf
