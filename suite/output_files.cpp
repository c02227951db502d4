#include "suite/output_files.h"

#include <cerrno>
#include <cstdint>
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
    // A file in the session's folder grows only as far as the session's files have room: it
    // asks for the next stretch before writing into it, and one that passes stops and goes.
    constexpr std::int64_t stretch = std::int64_t{256} << 10;
    std::int64_t written = 0, room = 0;
    std::string refusal;
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    produce([&](std::string_view line) {
        if (!out || !refusal.empty()) return;
        const auto bytes = static_cast<std::int64_t>(line.size()) + 2;
        if (written + bytes > room) {
            out.flush();
            room = written + bytes + stretch;
            if (!roomForSessionFile(file, room, refusal)) {
                refusal.clear();
                room = written + bytes;
                if (!roomForSessionFile(file, room, refusal)) return;
            }
        }
        out << line << "\r\n";
        written += bytes;
    });
    out.close();
    if (!out || !refusal.empty()) {
        const int reason = errno ? errno : EIO;
        setDriverError(reason, refusal.empty() ? std::strerror(reason) : refusal, file);
        std::error_code gone;  // a file that was never made needs no removing
        if (!refusal.empty()) std::filesystem::remove(file, gone);
        return false;
    }
    clearError();
    return true;
}

}  // namespace krv::suite
