/*
 * Decides which file a picture may be read from, and makes the file a stored picture is written
 * to. With a session folder, pictureFilePath takes only a plain name inside it and uses lstat, so
 * a symbolic link there is refused as not found; without one, stat follows the path the user
 * names. Either way the file must be a regular file that is not the company database or one of its
 * journals. pictureFileName cuts a chosen path down to what pictureFilePath accepts in a session,
 * and newPictureFile makes an owner-only file under a random name.
 */
#include "suite/picture_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <random>

#include "platform/kits/os/temp_files.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"
#include "platform/runtime/core/private_files.h"
#include "platform/runtime/core/session_files.h"
#include "platform/runtime/data/data_session.h"

namespace krv::suite {
namespace {

// A name of a file in the folder itself: no folder part, nothing hidden.
bool plainName(const std::string& name) {
    // Refuses empty names, names starting with a dot, and any holding a slash, backslash or colon,
    // so "a/b.png", "..", ".hidden" and "C:x.png" all fail.
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\:") == std::string::npos;
}

// Whether `info` is the company's database or one of its journals (compared by the file
// itself, never by opening it).
bool companyData(const struct stat& info) {
    // With no data folder there is no database file to compare against.
    if (dataFolder().empty()) return false;
    const std::string database = dataFolder() + "/" + std::string(databaseFileName);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        struct stat data {};
        // A name whose stat fails is skipped. Matching device and inode means the same file
        // whatever path reached it, so a link or another spelling of the database's path is still
        // caught.
        if (::stat((database + suffix).c_str(), &data) == 0 && data.st_dev == info.st_dev && data.st_ino == info.st_ino)
            return true;
    }
    return false;
}

std::string randomName() {
    std::random_device random;
    char name[40];
    // Two random 32-bit values printed as eight hex digits each give names of the form IMG,
    // sixteen hex digits, then .tmp.
    std::snprintf(name, sizeof name, "IMG%08x%08x.tmp", random(), random());
    return name;
}

}  // namespace

std::optional<std::string> pictureFilePath(std::string_view name, std::string& refusal) {
    const std::string shown = clip(name);
    const std::string own = sessionFilesFolder();
    if (!own.empty() && !plainName(shown)) {
        refusal = "The picture file " + shown + " is not one you have uploaded.";
        return std::nullopt;
    }
    const std::string path = own.empty() ? nativePath(shown) : own + "/" + shown;
    struct stat info {};
    const int found = own.empty() ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    // An empty name fails here even without a session folder. So does a directory, and in a
    // session a symbolic link, since lstat does not report the link's target.
    if (shown.empty() || found != 0 || !S_ISREG(info.st_mode)) {
        refusal = "The picture file " + shown + " cannot be found.";
        return std::nullopt;
    }
    if (companyData(info)) {
        refusal = "The file " + shown + " holds the company's data and is not a picture.";
        return std::nullopt;
    }
    return path;
}

std::string pictureFileName(std::string_view chosen) {
    const std::string name = clip(chosen);
    if (sessionFilesFolder().empty()) return name;
    // In a session the last slash or backslash cuts off the folder, so "C:\Pics\a.png" gives
    // "a.png".
    const std::size_t cut = name.find_last_of("/\\");
    return cut == std::string::npos ? name : name.substr(cut + 1);
}

std::optional<std::string> newPictureFile(std::string& error) {
    std::string folder = sessionFilesFolder();
    if (folder.empty()) {
        char temp[261] = {};
        if (!GetTempPathA(sizeof temp, temp)) {
            error = "There is no temporary folder.";
            return std::nullopt;
        }
        folder = nativePath(temp);
    } else if (!makePrivateFolders(folder, error)) {
        return std::nullopt;
    }
    const std::string path = folder + "/" + randomName();
    if (!makePrivateFile(path, error)) return std::nullopt;
    return path;
}

}  // namespace krv::suite
