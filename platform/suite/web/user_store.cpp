/*
 * Keeps web sign-in users in an INI file with one section per user and company, named like
 * ABC@CO1, holding the data path and a password hash. Both ids are normalised the same way when a
 * user is added and when they sign in. Only letters and digits are allowed, they are upper-cased,
 * and user ids are at most 3 characters and company ids at most 5. So "ab1" and "AB1" name the
 * same section. signIn returns the user with its data path only when the stored hash verifies the
 * given password.
 */
#include "platform/suite/web/user_store.h"

#include <cctype>

#include "platform/runtime/core/ini_file.h"
#include "platform/suite/web/password_hash.h"

namespace krv::web {

namespace {

constexpr std::size_t userIdWidth = 3;
constexpr std::size_t companyIdWidth = 5;

std::string sectionOf(const std::string& userId, const std::string& companyId) { return userId + "@" + companyId; }

}  // namespace

std::string normalisedId(std::string_view id, std::size_t width) {
    // Returns empty for any invalid id: "a1-" because of the dash, or "abcd" as a user id because
    // it is longer than 3 characters.
    if (id.empty() || id.size() > width) return {};
    std::string out;
    for (char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return {};
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return out;
}

UserStore::UserStore(std::string fileName) : fileName_(std::move(fileName)) {}

bool UserStore::add(const HostUser& user, std::string_view password, std::string* error) {
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return false;
    };
    std::string userId = normalisedId(user.userId, userIdWidth);
    std::string companyId = normalisedId(user.companyId, companyIdWidth);
    if (userId.empty()) return fail("A user id is one to three letters or digits.");
    if (companyId.empty()) return fail("A company id is one to five letters or digits.");
    // The length is counted in bytes of the given text.
    if (password.size() < 8) return fail("A password has at least eight characters.");
    std::string hash = hashPassword(password);
    if (hash.empty()) return fail("The password could not be hashed.");
    IniFile ini(fileName_);
    std::string section = sectionOf(userId, companyId);
    // Writing into an existing section replaces its data path and password, so add also serves to
    // change a user's password.
    if (!ini.write(section, "DataPath", user.dataPath) || !ini.write(section, "Password", hash)) {
        return fail("The users file " + fileName_ + " could not be written.");
    }
    return true;
}

std::optional<HostUser> UserStore::signIn(std::string_view userId, std::string_view companyId,
                                          std::string_view password) const {
    // The data path stays empty until the password has been verified.
    HostUser user{normalisedId(userId, userIdWidth), normalisedId(companyId, companyIdWidth), {}};
    if (user.userId.empty() || user.companyId.empty()) return std::nullopt;
    IniFile ini(fileName_);
    std::string section = sectionOf(user.userId, user.companyId);
    std::string hash = ini.read(section, "Password");
    if (!verifyPassword(hash, password)) return std::nullopt;
    user.dataPath = ini.read(section, "DataPath");
    return user;
}

}  // namespace krv::web
