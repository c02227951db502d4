/*
 * Makes the path of a report file from a name a person types: the name is trimmed and then refused
 * when it holds a folder, a drive, a leading dot, a control character, a wildcard or a reserved
 * name; otherwise it gets the extension when isReportFileName finds none.
 */
#include "platform/kits/report_writer/report_file_name.h"

#include <algorithm>
#include <cctype>

#include "platform/runtime/core/reserved_file_name.h"

namespace krv::reportwriter {

bool isReportFileName(std::string_view name) {
    if (name.size() <= kReportFileExtension.size()) return false;
    const std::string_view tail = name.substr(name.size() - kReportFileExtension.size());
    // Only the name's characters are lowered, so kReportFileExtension must stay lower case;
    // "Items.KRVRPT" matches.
    return std::equal(tail.begin(), tail.end(), kReportFileExtension.begin(), kReportFileExtension.end(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

bool reportFileInFolder(std::string_view typed, std::string_view folder, std::string& path, std::string& error) {
    // Only spaces are trimmed; a tab or line break stays and is refused below as a control
    // character.
    std::string name(typed);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    if (name.empty()) {
        error = "Type the report file's name first.";
        return false;
    }
    if (name.find_first_of("/\\:") != std::string::npos || name.find('\0') != std::string::npos ||
        name.front() == '.') {
        error = "\"" + name +
                "\" is not a plain file name: a report file is kept in the report folder, "
                "so its name has no folder, drive or leading dot.";
        return false;
    }
    const auto unsafe = std::find_if(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || std::string_view("*?<>|\"").find(c) != std::string_view::npos;
    });
    if (unsafe != name.end()) {
        // The message quotes the name only up to the refused character, so that character is never
        // shown.
        error = "\"" + std::string(name.begin(), unsafe) +
                "...\" is not a file name a report file can have: it holds a control character or one of * ? < > | \".";
        return false;
    }
    if (reservedFileName(name)) {
        error = reservedFileNameRefusal(name);
        return false;
    }
    if (!isReportFileName(name)) name += kReportFileExtension;
    std::string base(folder);
    // An empty folder leaves the bare file name.
    if (!base.empty() && base.back() != '\\') base += '\\';
    path = base + name;
    return true;
}

}  // namespace krv::reportwriter
