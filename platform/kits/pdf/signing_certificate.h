// Certificates for signing PDF files: a private key with its certificate and the
// certificates that vouch for it, loaded from a PKCS#12 file, and the detached
// CMS signature made with them.
#pragma once

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/pdf/handle_registry.h"

namespace krv::pdf {

class SigningCertificate {
public:
    SigningCertificate(EVP_PKEY* key, X509* certificate, STACK_OF(X509) * chain)
        : key_(key), certificate_(certificate), chain_(chain) {}
    ~SigningCertificate();
    SigningCertificate(const SigningCertificate&) = delete;
    SigningCertificate& operator=(const SigningCertificate&) = delete;

    // The signer's common name (UTF-8), blank when the certificate has none.
    std::string signerName() const;
    // The DER size of the certificates a signature carries.
    std::size_t certificateBytes() const;
    // A detached CMS signature (DER) over data; empty with a message in error on failure.
    std::vector<std::uint8_t> signDetached(const std::vector<std::uint8_t>& data, std::string& error) const;

private:
    EVP_PKEY* key_;
    X509* certificate_;
    STACK_OF(X509) * chain_;
};

// Loads a PKCS#12 file opened by password (UTF-8). Returns nullptr with a message in
// error when the file is missing or damaged, the password does not open it, or it
// holds no key with its certificate. The message never holds the password.
std::shared_ptr<SigningCertificate> loadPfxCertificate(const std::filesystem::path& path, const std::string& password,
                                                       std::string& error);

// The certificates the engine has loaded, by the handles it gave out for them.
HandleRegistry<SigningCertificate>& signingCertificates();

}  // namespace krv::pdf
