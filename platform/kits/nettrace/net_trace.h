#pragma once
// The networking kit's trace sink and its callback window. Trace lines are kept in memory in
// the order written and, when a folder is set, appended as UTF-8 to "net-trace.log" there.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

class NetTrace {
public:
    // An empty folder keeps the trace in memory only.
    void setFolder(const std::filesystem::path& folder);
    std::filesystem::path logFile() const;

    void write(std::string_view line);        // Windows-1252 text
    std::vector<std::string> lines() const;   // as written
    void clear();                             // forgets the lines, reopens the callback window
    // The text of the last failed append to the log file; empty while appends succeed.
    std::string fileError() const;

    void closeCallBackWindow();
    bool callBackWindowOpen() const;

private:
    mutable std::mutex mutex_;
    std::filesystem::path folder_;
    std::vector<std::string> lines_;
    std::string fileError_;
    bool callBackWindowOpen_ = true;
};

NetTrace& netTrace();  // the process's sink

void NetDebugTrace(std::string_view text);
void NetCloseCallBackWindow();

}  // namespace krv
