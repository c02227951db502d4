#include "platform/kits/pdf/pdf_temp_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace krv::pdf {

PdfTempFolder::~PdfTempFolder() {
    if (folder_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

PdfTempFolder& PdfTempFolder::forThisRun() {
    static PdfTempFolder folder;
    return folder;
}

std::optional<std::filesystem::path> PdfTempFolder::createFile(std::string_view suffix, std::string& error) {
    std::lock_guard lock(mutex_);
    if (folder_.empty()) {
        std::error_code failure;
        std::filesystem::path base = std::filesystem::temp_directory_path(failure);
        std::string pattern = (failure ? std::filesystem::path("/tmp") : base) / "krv-pdf-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            error = std::string("cannot make a temporary folder: ") + std::strerror(errno);
            return std::nullopt;
        }
        folder_ = pattern;
    }
    std::string pattern = (folder_ / "pdf-XXXXXX").string() + std::string(suffix);
    int fd = ::mkstemps(pattern.data(), static_cast<int>(suffix.size()));  // O_EXCL, mode 0600
    if (fd < 0) {
        error = std::string("cannot make a temporary file: ") + std::strerror(errno);
        return std::nullopt;
    }
    ::close(fd);
    return std::filesystem::path(pattern);
}

}  // namespace krv::pdf
