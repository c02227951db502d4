#pragma once
// The host's own users, kept in an INI file: one section per user and company
// ("[ADM@DEMO]") with the company's data folder and the password's hash.
#include <optional>
#include <string>
#include <string_view>

namespace krv::web {

struct HostUser {
    std::string userId;      // up to three letters or digits, upper case, as USERID holds it
    std::string companyId;   // up to five letters or digits, upper case
    std::string dataPath;    // the company's data folder
};

class UserStore {
public:
    explicit UserStore(std::string fileName);   // native path of the INI file

    // Adds or replaces the user; false with `error` set when the ids are not valid or the
    // file cannot be written.
    bool add(const HostUser& user, std::string_view password, std::string* error = nullptr);
    // The user when the ids and the password match, else nothing.
    std::optional<HostUser> signIn(std::string_view userId, std::string_view companyId, std::string_view password) const;

private:
    std::string fileName_;
};

// The id upper-cased when it is 1 to `width` letters or digits; empty when it is not.
std::string normalisedId(std::string_view id, std::size_t width);

}  // namespace krv::web
