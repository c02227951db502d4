/*
 * Wraps libsodium's Argon2id for storing and checking passwords and its random source for tokens;
 * verification parses the stored encoded hash and recomputes the tag itself, so a hash that could
 * not run is told apart from a wrong password.
 */
#include "platform/web/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <vector>

namespace krv::web {

namespace {

void initSodium() {
    // Initialised once, on the first call from any thread; if sodium_init failed, every later call
    // throws too.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium could not start");
}

// Interactive limits: about a tenth of a second and 64 MiB per sign-in.
constexpr unsigned long long opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr std::size_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// The parts of an encoded hash as crypto_pwhash_str writes it:
// $argon2id$v=19$m=<KiB>,t=<passes>,p=1$<salt>$<tag>, salt and tag in unpadded Base64.
struct StoredHash {
    unsigned long long ops = 0;
    std::size_t memoryBytes = 0;
    std::string salt, tag;
};

std::optional<std::string> fromBase64(std::string_view text) {
    // Decoded Base64 is shorter than its text, so text.size() bytes suffice; the string is cut to
    // the decoded length after.
    std::string bytes(text.size(), '\0');
    std::size_t length = 0;
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), text.data(), text.size(),
                          nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL_NO_PADDING) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

std::optional<StoredHash> parseStoredHash(std::string_view encoded) {
    std::vector<std::string_view> parts;
    // Splits on '$' keeping empty parts: the leading '$' makes parts[0] empty, and with at <= size
    // a trailing '$' yields a last empty part.
    for (std::size_t at = 0; at <= encoded.size();) {
        const std::size_t end = std::min(encoded.find('$', at), encoded.size());
        parts.push_back(encoded.substr(at, end - at));
        at = end + 1;
    }
    if (parts.size() != 6 || !parts[0].empty() || parts[1] != "argon2id" || parts[2] != "v=19") return std::nullopt;
    unsigned long kib = 0, passes = 0, lanes = 0;
    int read = 0;
    const std::string cost(parts[3]);
    // %n must reach the cost's end, so nothing may trail it; e.g. "m=65536,t=2,p=1" reads kib
    // 65536, which becomes 67108864 bytes.
    if (std::sscanf(cost.c_str(), "m=%lu,t=%lu,p=%lu%n", &kib, &passes, &lanes, &read) != 3 ||
        read != static_cast<int>(cost.size()) || lanes != 1 || passes < crypto_pwhash_OPSLIMIT_MIN ||
        kib * 1024 < crypto_pwhash_MEMLIMIT_MIN || kib > crypto_pwhash_MEMLIMIT_MAX / 1024)
        return std::nullopt;
    std::optional<std::string> salt = fromBase64(parts[4]), tag = fromBase64(parts[5]);
    // The salt must be exactly the size crypto_pwhash takes; the tag may be any length from the
    // minimum up.
    if (!salt || !tag || salt->size() != crypto_pwhash_SALTBYTES || tag->size() < crypto_pwhash_BYTES_MIN)
        return std::nullopt;
    return StoredHash{passes, static_cast<std::size_t>(kib) * 1024, std::move(*salt), std::move(*tag)};
}

}  // namespace

std::string hashPassword(std::string_view password) {
    initSodium();
    char out[crypto_pwhash_STRBYTES];
    // crypto_pwhash_str writes a NUL-terminated encoded string into out, which the return copies.
    if (crypto_pwhash_str(out, password.data(), password.size(), opsLimit, memLimit) != 0) return {};
    return out;
}

PasswordCheck verifyPassword(std::string_view hash, std::string_view password) {
    initSodium();
    // libsodium's own check answers the same for another password and for a hash it could not
    // compute (its memory refused): the hash is computed here from the stored cost and salt,
    // so that only a hash computed is compared.
    const std::optional<StoredHash> stored = parseStoredHash(hash);
    // A hash that does not parse reads as a wrong password, never as one that could not run.
    if (!stored) return PasswordCheck::NoMatch;
    // The derived tag is as long as the stored one, so stored tags of other lengths compare too.
    std::string derived(stored->tag.size(), '\0');
    if (crypto_pwhash(reinterpret_cast<unsigned char*>(derived.data()), derived.size(), password.data(),
                      password.size(), reinterpret_cast<const unsigned char*>(stored->salt.data()), stored->ops,
                      stored->memoryBytes, crypto_pwhash_ALG_ARGON2ID13) != 0)
        return PasswordCheck::CouldNotRun;
    return sodium_memcmp(derived.data(), stored->tag.data(), derived.size()) == 0 ? PasswordCheck::Match
                                                                                  : PasswordCheck::NoMatch;
}

std::string randomToken(int bytes) {
    initSodium();
    std::string raw(static_cast<std::size_t>(bytes), '\0');
    randombytes_buf(raw.data(), raw.size());
    // Two hex digits per byte plus the NUL sodium_bin2hex writes, dropped after: 32 bytes give 64
    // characters.
    std::string hex(raw.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    hex.pop_back();
    return hex;
}

std::string randomPassword(int length) {
    initSodium();
    static constexpr std::string_view alphabet = "abcdefghjkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string password;
    // randombytes_uniform draws each index evenly from the alphabet's 55 characters, about 5.8
    // bits each, so 14 give about 81 bits.
    for (int i = 0; i < length; ++i) password += alphabet[randombytes_uniform(static_cast<std::uint32_t>(alphabet.size()))];
    return password;
}

bool sameSecret(std::string_view a, std::string_view b) {
    // Different lengths return at once, so only the length can show in the timing; two empty
    // secrets never count as the same.
    if (a.size() != b.size() || a.empty()) return false;
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace krv::web
