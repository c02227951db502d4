/*
 * Process-wide trace sink. Each written line is kept in memory and, when a folder is set, appended
 * to the log file there, all under one mutex. The same object tracks whether the callback window
 * is open.
 */
#include "platform/kits/nettrace/net_trace.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/runtime/core/windows1252.h"

namespace krv {

void NetTrace::setFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(mutex_);
    folder_ = folder;
}

std::filesystem::path NetTrace::logFile() const {
    std::lock_guard lock(mutex_);
    return folder_.empty() ? std::filesystem::path() : folder_ / "net-trace.log";
}

void NetTrace::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    // The line is kept in memory even when the file append fails.
    lines_.emplace_back(line);
    if (folder_.empty()) return;
    std::filesystem::path file = folder_ / "net-trace.log";
    // Opened and closed for each line, so every line reaches the file before write returns and a
    // changed folder takes effect on the next line.
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << windows1252::toUtf8(line) << '\n';
    out.flush();
    // Each append replaces the error text, so a later success clears an earlier failure.
    fileError_ = out ? std::string() : "Cannot append to " + file.string() + ": " + std::strerror(errno);
}

std::vector<std::string> NetTrace::lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

void NetTrace::clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
    fileError_.clear();
    // clear reopens the callback window as well.
    callBackWindowOpen_ = true;
}

std::string NetTrace::fileError() const {
    std::lock_guard lock(mutex_);
    return fileError_;
}

void NetTrace::closeCallBackWindow() {
    std::lock_guard lock(mutex_);
    callBackWindowOpen_ = false;
}

bool NetTrace::callBackWindowOpen() const {
    std::lock_guard lock(mutex_);
    return callBackWindowOpen_;
}

NetTrace& netTrace() {
    static NetTrace trace;
    return trace;
}

void NetDebugTrace(std::string_view text) { netTrace().write(text); }

void NetCloseCallBackWindow() { netTrace().closeCallBackWindow(); }

}  // namespace krv
