#include "platform/runtime/core/reserved_file_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace krv {
namespace {

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Names of the files that hold a company's data or the host's secrets: databases with their
// journals, and settings files.
bool dataOrSettingsName(const std::string& fileName) {
    static constexpr std::array<std::string_view, 8> endings = {".db",  ".sqlite", ".sqlite3", ".db3",
                                                                "-wal", "-shm",    "-journal", ".ini"};
    std::string name = lowerCase(fileName);
    return std::any_of(endings.begin(), endings.end(), [&](std::string_view end) { return endsWith(name, end); });
}

// The name as a desktop sharing the folder takes it: without trailing dots and spaces.
std::string desktopFileName(std::string fileName) {
    fileName.erase(fileName.find_last_not_of(". ") + 1);
    return fileName;
}

}  // namespace

bool reservedFileName(const std::string& fileName) {
    const std::string name = desktopFileName(fileName);
    return name.empty() || name.front() == '.' || dataOrSettingsName(name);
}

std::string reservedFileNameRefusal(const std::string& fileName) {
    return fileName + " is kept for the company's data or settings; choose another name.";
}

}  // namespace krv
