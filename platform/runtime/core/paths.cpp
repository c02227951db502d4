/*
 * Converts between module paths (drive letter, backslashes) and native paths. A drive letter maps
 * to the configured drive root; nativePath then walks the remaining components, resolving "." and
 * ".." and matching each existing entry without regard to case, while modulePath strips the root
 * back off and turns slashes into backslashes.
 */
#include "platform/runtime/core/paths.h"

#include <strings.h>

#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/runtime/core/fixed_string.h"

namespace krv {

namespace fs = std::filesystem;

namespace {

std::mutex rootMutex;
std::string rootFolder = "/";

bool hasDriveLetter(std::string_view path) {
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Splits on "/" and "\", dropping empty parts.
std::vector<std::string> components(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The entry of `folder` whose name equals `name` without regard to case: the exact name
// when it exists, otherwise the first such name in byte order; empty when there is none.
std::string entryNamed(const std::string& folder, const std::string& name) {
    std::error_code error;
    if (fs::exists(fs::path(folder) / name, error)) return name;
    std::string found;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::string candidate = it->path().filename().string();
        // Among several case-insensitive matches the byte-smallest wins, so the choice does not
        // depend on directory order.
        if (strcasecmp(candidate.c_str(), name.c_str()) == 0 && (found.empty() || candidate < found))
            found = candidate;
    }
    return found;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path.empty() ? "/" : path;
}

}  // namespace

void setDriveRoot(std::string_view nativeFolder) {
    std::lock_guard lock(rootMutex);
    // Normalised through components, e.g. "/srv//data/" becomes "/srv/data".
    rootFolder = joined(components(nativeFolder));
}

std::string driveRoot() {
    std::lock_guard lock(rootMutex);
    return rootFolder;
}

std::string nativePath(std::string_view modulePath) {
    std::string text = clip(modulePath);
    std::string_view rest = text;
    std::vector<std::string> resolved;
    if (hasDriveLetter(rest)) {
        resolved = components(driveRoot());
        rest.remove_prefix(2);
    } else if (rest.empty() || (rest[0] != '\\' && rest[0] != '/')) {
        std::error_code error;
        resolved = components(fs::current_path(error).string());
    }
    // For a drive-letter path ".." cannot climb above the drive root: with root "/srv", "C:\..\x"
    // resolves to "/srv/x".
    const std::size_t floor = hasDriveLetter(text) ? resolved.size() : 0;

    bool onDisk = true;  // every component so far exists
    for (std::string& part : components(rest)) {
        if (part == ".") continue;
        if (part == "..") {
            if (resolved.size() > floor) resolved.pop_back();
            continue;
        }
        if (onDisk) {
            std::string found = entryNamed(joined(resolved), part);
            // Once a part is missing nothing under it can exist, so later parts keep their
            // spelling and need no folder scans.
            if (found.empty()) onDisk = false;
            else part = std::move(found);
        }
        resolved.push_back(std::move(part));
    }
    return joined(resolved);
}

std::string modulePath(std::string_view nativePath) {
    std::string root = driveRoot();
    std::string_view rest = nativePath;
    std::string result;
    // With root "/srv/data", "/srv/data/a" gives "C:\a" and "/srv/data" gives "C:\";
    // "/srv/database" fails the '/' check and becomes "\srv\database". Relative paths only get
    // their slashes turned.
    if (!rest.empty() && rest[0] == '/') {
        // With root "/" every absolute path lies under it and just gains "C:".
        if (root == "/") {
            result = "C:";
        } else if (rest.substr(0, root.size()) == root &&
                   (rest.size() == root.size() || rest[root.size()] == '/')) {
            result = "C:";
            rest.remove_prefix(root.size());
            if (rest.empty()) rest = "/";
        }
    }
    for (char c : rest) result += c == '/' ? '\\' : c;
    return result;
}

std::string fileNameOf(std::string_view modulePath) {
    // The name is taken after resolution, so it carries the on-disk spelling when the file exists.
    return modulePath.empty() ? std::string() : std::filesystem::path(nativePath(modulePath)).filename().string();
}

}  // namespace krv
