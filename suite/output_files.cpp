#include "suite/output_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/session_files.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/data_session.h"
#include "records/globals.h"

namespace krv::suite {

std::string companyFolder() {
    if (!GLO.DATAPATH.blank()) return nativePath(GLO.DATAPATH.clipped());
    if (!dataFolder().empty()) return dataFolder();
    return std::filesystem::current_path().string();
}

std::string outputFolder() {
    std::string own = sessionFilesFolder();
    if (own.empty()) return companyFolder();
    std::string ignored;   // a folder that cannot be made fails the write that follows, which says why
    makePrivateFolders(own, ignored);
    return own;
}

bool writeTextLines(const std::string& file, const std::vector<std::string>& lines) {
    return writeTextLines(file, [&](const TextLineSink& write) {
        for (const std::string& line : lines) write(line);
    });
}

bool writeTextLines(const std::string& file, const std::function<void(const TextLineSink&)>& produce) {
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    produce([&](std::string_view line) {
        if (out) out << line << "\r\n";
    });
    out.close();
    if (!out) {
        int reason = errno ? errno : EIO;
        setDriverError(reason, std::strerror(reason), file);
        return false;
    }
    clearError();
    return true;
}

}  // namespace krv::suite
