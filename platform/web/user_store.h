#pragma once
// The host's own users, kept in an INI file readable by its owner only: one section per user
// and company ("[ADM@DEMO]") with the company's data folder (an absolute path) and the
// password's hash.
#include <optional>
#include <string>
#include <string_view>

namespace krv::web {

struct HostUser {
    std::string userId;      // up to three letters or digits, upper case, as USERID holds it
    std::string companyId;   // up to five letters or digits, upper case
    std::string dataPath;    // the company's data folder
};

// A user as the file keeps it.
struct StoredUser {
    HostUser user;
    std::string passwordHash;
};

class UserStore {
public:
    explicit UserStore(std::string fileName);   // native path of the INI file

    enum class Existing { Refuse, Replace };
    // Adds the user, its data folder made absolute; an existing user is replaced only when
    // asked. False with `error` set when the ids, the password or the folder are not valid,
    // the user exists, or the file cannot be written.
    bool add(const HostUser& user, std::string_view password, std::string* error = nullptr,
             Existing existing = Existing::Refuse);
    // The user with these ids, whatever the password; nothing when there is none.
    std::optional<StoredUser> find(std::string_view userId, std::string_view companyId) const;

private:
    std::string fileName_;
};

// The id upper-cased when it is 1 to `width` letters or digits; empty when it is not.
std::string normalisedId(std::string_view id, std::size_t width);
inline constexpr std::size_t userIdWidth = 3;
inline constexpr std::size_t companyIdWidth = 5;

}  // namespace krv::web
