/*
 * Checks users and writes them into an INI file, with one section per user id and company id.
 * normalisedId upper-cases both ids, so writing and looking up ignore case. add checks the ids,
 * the password length and the data folder, refuses an existing user unless told to replace it,
 * hashes the password, narrows the file's mode and then writes DataPath and Password. find reads
 * the same section back; a section with no Password counts as no user.
 */
#include "platform/web/user_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

#include "platform/runtime/core/ini_file.h"
#include "platform/web/password_hash.h"

namespace krv::web {

namespace {

// The callers pass ids that are already normalised, so "adm" of "demo" is stored as ADM@DEMO.
std::string sectionOf(const std::string& userId, const std::string& companyId) { return userId + "@" + companyId; }

// Makes the file, when it is missing, readable and writable by its owner only, and takes
// every other permission from an existing one: it holds the password hashes.
bool ownerOnly(const std::string& fileName) {
    // Without O_TRUNC, an existing file keeps its contents. fchmod then sets the mode to 0600 on
    // the opened file, whether it was just created or already existed.
    int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool narrowed = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return narrowed;
}

}  // namespace

std::string normalisedId(std::string_view id, std::size_t width) {
    // With width 3, "adm" gives "ADM", while "ADMN" and "a-m" give empty, which callers treat as
    // not valid.
    if (id.empty() || id.size() > width) return {};
    std::string out;
    for (char c : id) {
        // The cast to unsigned char is needed because isalnum and toupper are undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

UserStore::UserStore(std::string fileName) : fileName_(std::move(fileName)) {}

bool UserStore::add(const HostUser& user, std::string_view password, std::string* error, Existing existing) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    std::string userId = normalisedId(user.userId, userIdWidth);
    std::string companyId = normalisedId(user.companyId, companyIdWidth);
    if (userId.empty()) return fail("A user id is one to three letters or digits.");
    if (companyId.empty()) return fail("A company id is one to five letters or digits.");
    if (password.size() < 8) return fail("A password has at least eight characters.");
    std::error_code ec;
    // The folder is made absolute against the current folder and tidied without resolving links,
    // so with the current folder /srv, "data/../co" becomes "/srv/co".
    std::filesystem::path folder = std::filesystem::absolute(user.dataPath, ec).lexically_normal();
    if (user.dataPath.empty() || ec || !std::filesystem::is_directory(folder, ec)) {
        return fail("The data folder " + user.dataPath + " does not exist.");
    }
    std::string folderText = folder.string();
    // lexically_normal keeps a trailing separator, so "/srv/co/" is trimmed to "/srv/co", while
    // the root "/" is kept as it is.
    if (folderText.size() > 1 && folderText.back() == '/') folderText.pop_back();
    if (existing == Existing::Refuse && find(userId, companyId)) {
        return fail("User " + userId + " of company " + companyId +
                    " exists already; --reset-password gives it a new password.");
    }
    // Hashing comes only after every check has passed; an empty hash means it failed.
    std::string hash = hashPassword(password);
    if (hash.empty()) return fail("The password could not be hashed.");
    IniFile ini(fileName_);
    std::string section = sectionOf(userId, companyId);
    // Evaluation stops at the first failure: the mode is narrowed before anything is written, and
    // Password is written last, after DataPath.
    if (!ownerOnly(fileName_) || !ini.write(section, "DataPath", folderText) || !ini.write(section, "Password", hash)) {
        return fail("The users file " + fileName_ + " could not be written.");
    }
    return true;
}

std::optional<StoredUser> UserStore::find(std::string_view userId, std::string_view companyId) const {
    // The ids are normalised the way add does it, and an id that is not valid returns nothing
    // without opening the file.
    StoredUser stored{{normalisedId(userId, userIdWidth), normalisedId(companyId, companyIdWidth), {}}, {}};
    if (stored.user.userId.empty() || stored.user.companyId.empty()) return std::nullopt;
    IniFile ini(fileName_);
    std::string section = sectionOf(stored.user.userId, stored.user.companyId);
    stored.passwordHash = ini.read(section, "Password");
    // An empty Password read means there is no such user, whatever DataPath holds.
    if (stored.passwordHash.empty()) return std::nullopt;
    stored.user.dataPath = ini.read(section, "DataPath");
    return stored;
}

}  // namespace krv::web
