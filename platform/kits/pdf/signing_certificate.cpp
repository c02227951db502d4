/*
 * Wraps an OpenSSL private key, certificate and extra chain loaded from a PKCS#12 file, and signs
 * data with them as a detached CMS structure. loadPfxCertificate reads the file into memory,
 * parses it with the password and hands the three pointers to a SigningCertificate, whose
 * destructor frees them. signerName and certificateBytes supply what a signature's text and its
 * reserved size need. signingCertificates holds loaded certificates behind integer handles.
 */
#include "platform/kits/pdf/signing_certificate.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>

#include <fstream>
#include <iterator>

namespace krv::pdf {

namespace {

constexpr std::uintmax_t largestPfxFile = 1 << 20;

// OpenSSL's reason for the last failure, emptying its queue.
std::string sslReason() {
    // The newest error gives the message. Clearing the whole queue stops older entries from
    // showing up in a later message.
    unsigned long code = ERR_peek_last_error();
    std::string reason = code ? ERR_reason_error_string(code) ? ERR_reason_error_string(code) : "unknown" : "unknown";
    ERR_clear_error();
    return reason;
}

struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct Pkcs12Free {
    void operator()(PKCS12* p12) const { PKCS12_free(p12); }
};
struct CmsFree {
    void operator()(CMS_ContentInfo* cms) const { CMS_ContentInfo_free(cms); }
};

}  // namespace

SigningCertificate::~SigningCertificate() {
    EVP_PKEY_free(key_);
    X509_free(certificate_);
    sk_X509_pop_free(chain_, X509_free);
}

std::string SigningCertificate::signerName() const {
    X509_NAME* subject = X509_get_subject_name(certificate_);
    // Only the first common name of the subject is used. Without one, the name is empty.
    int index = X509_NAME_get_index_by_NID(subject, NID_commonName, -1);
    if (index < 0) return {};
    unsigned char* utf8 = nullptr;
    int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(X509_NAME_get_entry(subject, index)));
    if (length < 0) return {};
    std::string name(reinterpret_cast<const char*>(utf8), static_cast<std::size_t>(length));
    OPENSSL_free(utf8);
    return name;
}

std::size_t SigningCertificate::certificateBytes() const {
    // i2d_X509 with a null output only measures the DER length. A negative failure value counts as
    // zero.
    std::size_t bytes = static_cast<std::size_t>(std::max(i2d_X509(certificate_, nullptr), 0));
    for (int i = 0; i < sk_X509_num(chain_); ++i) {
        bytes += static_cast<std::size_t>(std::max(i2d_X509(sk_X509_value(chain_, i), nullptr), 0));
    }
    return bytes;
}

std::vector<std::uint8_t> SigningCertificate::signDetached(const std::vector<std::uint8_t>& data,
                                                           std::string& error) const {
    std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(data.data(), static_cast<int>(data.size())));
    std::unique_ptr<CMS_ContentInfo, CmsFree> cms(
        in ? CMS_sign(certificate_, key_, chain_, in.get(), CMS_DETACHED | CMS_BINARY) : nullptr);
    // The first call measures and the second writes. i2d advances out past what it wrote.
    int length = cms ? i2d_CMS_ContentInfo(cms.get(), nullptr) : -1;
    if (length <= 0) {
        error = "the signature cannot be made: " + sslReason();
        return {};
    }
    std::vector<std::uint8_t> der(static_cast<std::size_t>(length));
    unsigned char* out = der.data();
    i2d_CMS_ContentInfo(cms.get(), &out);
    return der;
}

std::shared_ptr<SigningCertificate> loadPfxCertificate(const std::filesystem::path& path, const std::string& password,
                                                       std::string& error) {
    std::error_code failed;
    std::uintmax_t size = std::filesystem::file_size(path, failed);
    // The size is checked before reading, so a file over 1 MiB is never loaded into memory.
    if (failed || size > largestPfxFile) {
        error = "the certificate file " + path.string() + " cannot be read" + (failed ? ": " + failed.message() : "");
        return nullptr;
    }
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A stream that stopped at end of file is accepted. Any other bad state counts as a read
    // error.
    if (!file.good() && !file.eof()) {
        error = "the certificate file " + path.string() + " cannot be read";
        return nullptr;
    }
    std::unique_ptr<BIO, BioFree> in(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    std::unique_ptr<PKCS12, Pkcs12Free> p12(in ? d2i_PKCS12_bio(in.get(), nullptr) : nullptr);
    if (!p12) {
        error = "the certificate file " + path.string() + " is not a PKCS#12 file: " + sslReason();
        return nullptr;
    }
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    if (!PKCS12_parse(p12.get(), password.c_str(), &key, &certificate, &chain)) {
        // A failed MAC check is reported as a wrong password. The reason is read before sslReason
        // clears the queue.
        bool refused = ERR_GET_REASON(ERR_peek_last_error()) == PKCS12_R_MAC_VERIFY_FAILURE;
        std::string reason = sslReason();
        error = refused ? "the password does not open the certificate file " + path.string()
                        : "the certificate file " + path.string() + " cannot be opened: " + reason;
        return nullptr;
    }
    // Made before the checks so that its destructor also frees the key, certificate and chain on
    // the failure return below.
    auto loaded = std::make_shared<SigningCertificate>(key, certificate, chain);
    if (!key || !certificate || X509_check_private_key(certificate, key) != 1) {
        ERR_clear_error();
        error = "the certificate file " + path.string() + " holds no private key with its certificate";
        return nullptr;
    }
    return loaded;
}

HandleRegistry<SigningCertificate>& signingCertificates() {
    // One registry for the whole process, made on first use.
    static HandleRegistry<SigningCertificate> registry;
    return registry;
}

}  // namespace krv::pdf
