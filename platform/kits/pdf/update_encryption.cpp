/*
 * Encrypts the strings and streams of objects appended in an update the same way the file's own
 * objects are encrypted. The constructor reads the revision, version, string and stream methods
 * and the file key from qpdf once. encrypted derives a key for each object from that key and the
 * object's number and generation, then applies RC4 or AES-CBC. valueText walks dictionaries and
 * arrays and sends every direct string through stringText; streamData encrypts stream bodies. For
 * a file without protection every method returns the plain form.
 */
#include "platform/kits/pdf/update_encryption.h"

#include <qpdf/QPDFCryptoProvider.hh>
#include <qpdf/QUtil.hh>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace krv::pdf {

namespace {

constexpr std::size_t aesBlock = 16;

const unsigned char* bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// RC4 needs no padding, so the output is exactly as long as the input.
std::string rc4(const std::string& key, std::string_view plain) {
    std::shared_ptr<QPDFCryptoImpl> crypto = QPDFCryptoProvider::getImpl();
    std::string out(plain.size(), '\0');
    crypto->RC4_init(bytes(key), static_cast<int>(key.size()));
    crypto->RC4_process(bytes(plain), plain.size(), reinterpret_cast<unsigned char*>(out.data()));
    crypto->RC4_finalize();
    return out;
}

// AES in CBC mode as PDF readers take it: a random initialisation vector in front, the
// data padded to whole blocks with the count of padding bytes in each of them.
std::string aes(const std::string& key, std::string_view plain) {
    std::array<unsigned char, aesBlock> chain{};
    QUtil::initializeWithRandomBytes(chain.data(), chain.size());
    std::string out(reinterpret_cast<const char*>(chain.data()), chain.size());
    std::string padded(plain);
    // At least one byte is always added, so a reader can strip padding by its last byte. A 20-byte
    // input gains 12 bytes of value 12; a 32-byte input gains a whole block of sixteen 16s.
    padded.append(aesBlock - plain.size() % aesBlock, static_cast<char>(aesBlock - plain.size() % aesBlock));
    std::shared_ptr<QPDFCryptoImpl> crypto = QPDFCryptoProvider::getImpl();
    // The random vector written in front is also the first chaining block, so the output is 16
    // bytes plus the padded length.
    crypto->rijndael_init(true, bytes(key), key.size(), true, chain.data());
    std::array<unsigned char, aesBlock> in{}, block{};
    for (std::size_t at = 0; at < padded.size(); at += aesBlock) {
        std::copy_n(bytes(padded) + at, aesBlock, in.begin());
        crypto->rijndael_process(in.data(), block.data());
        out.append(reinterpret_cast<const char*>(block.data()), block.size());
    }
    crypto->rijndael_finalize();
    return out;
}

// Any other method, such as e_unknown, makes the constructor throw.
bool known(QPDF::encryption_method_e method) {
    return method == QPDF::e_none || method == QPDF::e_rc4 || method == QPDF::e_aes || method == QPDF::e_aesv3;
}

}  // namespace

UpdateEncryption::UpdateEncryption(QPDF& pdf) {
    int p = 0;
    QPDF::encryption_method_e files = QPDF::e_none;
    // An unprotected file leaves both methods at e_none and key_ empty, so everything is written
    // in plain.
    if (!pdf.isEncrypted(r_, p, v_, streams_, strings_, files)) return;
    if (v_ < 4) strings_ = streams_ = QPDF::e_rc4;  // before crypt filters, everything is RC4
    if (!known(strings_) || !known(streams_))
        throw std::runtime_error("the file's encryption is not one this writer applies");
    // The key is only right when the file was opened with a password that yields it.
    key_ = pdf.getEncryptionKey();
}

UpdateEncryption::~UpdateEncryption() { std::fill(key_.begin(), key_.end(), '\0'); }

std::string UpdateEncryption::encrypted(std::string_view plain, QPDFObjGen owner,
                                        QPDF::encryption_method_e method) const {
    if (method == QPDF::e_none) return std::string(plain);
    const bool useAes = method != QPDF::e_rc4;
    // e_aes and e_aesv3 both take the AES path; the per-object key is zeroed once used.
    std::string key = QPDF::compute_data_key(key_, owner.getObj(), owner.getGen(), useAes, v_, r_);
    std::string out = useAes ? aes(key, plain) : rc4(key, plain);
    std::fill(key.begin(), key.end(), '\0');
    return out;
}

std::string UpdateEncryption::stringText(QPDFObjectHandle string, QPDFObjGen owner) const {
    // Without string encryption, qpdf's own written form is used unchanged.
    if (strings_ == QPDF::e_none) return string.unparse();
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string hex = "<";
    // Encrypted bytes are written as a hex string, two uppercase digits per byte (0x3A gives
    // "3A"), so no byte needs escaping.
    for (unsigned char byte : encrypted(string.getStringValue(), owner, strings_)) {
        hex += {digits[byte >> 4], digits[byte & 15]};
    }
    return hex + ">";
}

// Strings nested at any depth are encrypted with the key of the outer object, so owner is passed
// down unchanged. Indirect entries are written as references and are not walked into.
std::string UpdateEncryption::valueText(QPDFObjectHandle value, QPDFObjGen owner) const {
    // What the value holds directly is written out; what it refers to is another object.
    auto item = [&](QPDFObjectHandle held) { return held.isIndirect() ? held.unparse() : valueText(held, owner); };
    if (value.isString()) return stringText(value, owner);
    if (value.isArray()) {
        std::string text = "[";
        for (const QPDFObjectHandle& held : value.getArrayAsVector()) text += " " + item(held);
        return text + " ]";
    }
    if (value.isDictionary()) {
        std::string text = "<<";
        for (auto& [key, held] : value.getDictAsMap()) {
            if (held.isNull()) continue;  // a null entry is no entry
            // Keys are turned back into name objects so unparse escapes them as PDF names require.
            text += " " + QPDFObjectHandle::newName(key).unparse() + " " + item(held);
        }
        return text + " >>";
    }
    return value.unparseResolved();  // an object of its own that is a number is its number
}

std::string UpdateEncryption::streamData(std::string_view data, QPDFObjGen owner) const {
    return encrypted(data, owner, streams_);
}

}  // namespace krv::pdf
