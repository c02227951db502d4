/*
 * Reads and edits INI files line by line. The constructor resolves the file name once, adding the
 * INI folder to bare names. read() scans for the section and key; write() validates names and
 * value, loads every line under a process-wide mutex, edits or inserts one line, and rewrites the
 * whole file through a temporary file renamed over the original. Failures go to the thread's error
 * state.
 */
#include "platform/runtime/core/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/runtime/core/ascii_text.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

namespace {

// Guards iniFolder, which setIniFolder may change while constructors read it.
std::mutex folderMutex;
std::string iniFolder;  // module form; blank: the current folder

// Held from load to rename in write, so two writes in this process cannot both load the old text
// and lose one change.
std::mutex writeMutex;  // one writer at a time in the process

// Spaces and tabs around a line, section, key or value do not count.
std::string_view withoutBlanks(std::string_view text) { return trimBlanks(text, " \t"); }

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The name of a "[name]" line, or nothing for other lines.
std::optional<std::string_view> sectionName(std::string_view line) {
    line = withoutBlanks(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    // A line with no ']' takes the rest as the name: "[Main" and "[ Main ]" both give "Main".
    std::size_t close = line.find(']');
    return withoutBlanks(line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
}

// The key of a "key=value" line; empty for comments and other lines.
std::string_view keyOf(std::string_view line) {
    std::string_view text = withoutBlanks(line);
    if (text.empty() || text.front() == ';') return {};
    std::size_t equals = text.find('=');
    return equals == std::string_view::npos ? std::string_view{} : withoutBlanks(text.substr(0, equals));
}

struct Lines {
    std::vector<std::string> lines;  // without their line ends
    std::string lineEnd = "\r\n";
};

// A missing file loads as no lines with CRLF ends; a file whose lines never end in CR is written
// back with bare LF.
Lines load(const std::string& fileName) {
    Lines result;
    std::ifstream in(fileName, std::ios::binary);
    bool sawLine = false, sawCarriageReturn = false;
    for (std::string line; std::getline(in, line);) {
        sawLine = true;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
            sawCarriageReturn = true;
        }
        result.lines.push_back(std::move(line));
    }
    if (sawLine && !sawCarriageReturn) result.lineEnd = "\n";
    return result;
}

// Access and not-found errors get their own codes, anything else goes through as a driver error;
// always returns false so callers can return it directly.
bool failWrite(const std::string& fileName, int error) {
    if (error == EACCES || error == EPERM || error == EROFS) setError(errors::accessDenied, fileName);
    else if (error == ENOENT || error == ENOTDIR) setError(errors::fileNotFound, fileName);
    else setDriverError(error, std::strerror(error), fileName);
    return false;
}

// Writes `content` to a new file beside `fileName` and renames it over `fileName`.
bool replaceFile(const std::string& fileName, const std::string& content) {
    static std::atomic<unsigned> counter{0};
    // The process id and the counter make the temporary name unique across processes and calls,
    // and O_EXCL refuses any existing file of that name.
    std::string temporary = fileName + ".~" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    mode_t mode = 0644;
    struct stat info {};
    // The new file takes the original's permission bits, or 0644 when there is no original yet.
    if (::stat(fileName.c_str(), &info) == 0) mode = info.st_mode & 07777;
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return failWrite(fileName, errno);
    std::size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            ::unlink(temporary.c_str());
            return failWrite(fileName, error);
        }
        done += static_cast<std::size_t>(n);
    }
    // fsync comes before rename so the replacing file holds all its bytes when it takes the name;
    // on any failure the temporary is removed and the original stays.
    if (::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), fileName.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        return failWrite(fileName, error);
    }
    return true;
}

bool hasLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// Why `section` and `key` could not be read back once written; empty when they can.
std::string_view unreadableName(std::string_view section, std::string_view key) {
    if (withoutBlanks(section).empty() || withoutBlanks(key).empty()) return "An INI section or key cannot be blank";
    if (hasLineBreak(section) || hasLineBreak(key)) return "An INI section or key must be one line of text";
    if (section.find(']') != std::string_view::npos) return "An INI section cannot hold \"]\"";
    if (key.find('=') != std::string_view::npos) return "An INI key cannot hold \"=\"";
    if (withoutBlanks(key).front() == '[' || withoutBlanks(key).front() == ';') {
        return "An INI key cannot start with \"[\" or \";\"";
    }
    return {};
}

}  // namespace

void IniFile::setIniFolder(std::string_view folder) {
    std::lock_guard lock(folderMutex);
    iniFolder = folder;
}

IniFile::IniFile(std::string_view fileName) {
    std::string name(withoutBlanks(fileName));
    if (name.empty()) name = "WIN.INI";
    // A name with no slash, backslash or colon is bare and gets the INI folder (or ".") joined in
    // module form, e.g. "app.ini" becomes ".\app.ini" before nativePath resolves it.
    if (name.find_first_of("\\/:") == std::string::npos) {
        std::lock_guard lock(folderMutex);
        name = (iniFolder.empty() ? std::string(".") : iniFolder) + "\\" + name;
    }
    nativeFileName_ = nativePath(name);
}

std::string IniFile::read(std::string_view section, std::string_view key, std::string_view defaultValue) const {
    std::ifstream in(nativeFileName_, std::ios::binary);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Each section line resets inSection, so keys are read from every section of that name;
        // the first matching key wins.
        if (auto name = sectionName(line)) {
            inSection = sameName(*name, withoutBlanks(section));
        } else if (inSection && sameName(keyOf(line), withoutBlanks(key)) && !withoutBlanks(key).empty()) {
            // keyOf matched, so the line holds '=' and the value is everything after the first
            // one, trimmed of blanks and tabs.
            return std::string(withoutBlanks(line.substr(line.find('=') + 1)));
        }
    }
    return std::string(defaultValue);
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value) const {
    std::string_view refusal = unreadableName(section, key);
    if (refusal.empty() && hasLineBreak(value)) refusal = "An INI value must be one line of text";
    if (!refusal.empty()) {
        setDriverError(EINVAL, refusal, nativeFileName_);
        return false;
    }
    std::lock_guard lock(writeMutex);
    Lines file = load(nativeFileName_);
    std::vector<std::string>& lines = file.lines;

    std::optional<std::size_t> sectionLine, keyLine;
    // Starts at the section line so an empty section gets its key right below the header; trailing
    // blank lines stay after an inserted key.
    std::size_t lastInSection = 0;  // the last non-blank line of the section
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = sectionName(lines[i])) {
            // Only the first section with the name is searched; the next section line ends the
            // scan.
            if (sectionLine) break;
            if (sameName(*name, withoutBlanks(section))) sectionLine = lastInSection = i;
        } else if (sectionLine) {
            if (!withoutBlanks(lines[i]).empty()) lastInSection = i;
            if (sameName(keyOf(lines[i]), withoutBlanks(key))) {
                keyLine = i;
                break;
            }
        }
    }

    if (keyLine) {
        // The existing key's spelling is kept; blanks around the old '=' are dropped.
        lines[*keyLine] = std::string(keyOf(lines[*keyLine])) + "=" + std::string(value);
    } else if (sectionLine) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastInSection + 1),
                     std::string(withoutBlanks(key)) + "=" + std::string(value));
    } else {
        // A blank line separates the new section from earlier content unless the file already ends
        // in one.
        if (!lines.empty() && !withoutBlanks(lines.back()).empty()) lines.emplace_back();
        lines.push_back("[" + std::string(withoutBlanks(section)) + "]");
        lines.push_back(std::string(withoutBlanks(key)) + "=" + std::string(value));
    }

    std::string content;
    for (const std::string& line : lines) content += line + file.lineEnd;
    if (!replaceFile(nativeFileName_, content)) return false;
    clearError();
    return true;
}

}  // namespace krv
