#pragma once
// Passwords of the host's users are kept only as memory-hard hashes (libsodium's
// crypto_pwhash, Argon2id), never in the clear. Session ids and form tokens are random.
#include <string>
#include <string_view>

namespace krv::web {

// The encoded hash of `password` (algorithm, cost and salt included); empty on failure.
std::string hashPassword(std::string_view password);
enum class PasswordCheck {
    Match,
    NoMatch,
    CouldNotRun,  // the hash could not get its memory: nothing is known of the password
};
// Whether `password` matches `hash`.
[[nodiscard]] PasswordCheck verifyPassword(std::string_view hash, std::string_view password);
// `bytes` random bytes as hexadecimal text.
std::string randomToken(int bytes = 32);
// A password a person can type: `length` letters and digits without look-alikes.
std::string randomPassword(int length = 14);
// Compares two secrets in time that does not depend on where they differ.
bool sameSecret(std::string_view a, std::string_view b);

}  // namespace krv::web
