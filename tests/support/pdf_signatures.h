#pragma once
// Signed PDF files in tests: a certificate made for the test, the report of poppler's
// signature checker, and where the signature fields sit.
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_line.h"

namespace krv::test {

// A self-signed certificate for commonName with its key, as a PKCS#12 file opened by password.
inline std::filesystem::path makeTestCertificate(const std::filesystem::path& folder, const std::string& commonName,
                                                 const std::string& password) {
    std::filesystem::path key = folder / "signer-key.pem", certificate = folder / "signer.pem";
    std::filesystem::path pfx = folder / "signer.pfx";
    runCommand("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj " +
               quoted(std::filesystem::path("/CN=" + commonName)) + " -keyout " + quoted(key) + " -out " +
               quoted(certificate));
    runCommand("openssl pkcs12 -export -inkey " + quoted(key) + " -in " + quoted(certificate) + " -out " + quoted(pfx) +
               " -passout " + quoted(std::filesystem::path("pass:" + password)));
    std::filesystem::remove(key);
    return pfx;
}

// What pdfsig says of the file's signatures.
inline std::string signatureReport(const std::filesystem::path& pdf) {
    return runCommand("pdfsig " + quoted(pdf)).output;
}

// Whether pdfsig finds exactly one signature, valid and covering the whole file.
inline bool signedWhole(const std::string& report) {
    return report.find("Signature #1") != std::string::npos && report.find("Signature #2") == std::string::npos &&
           report.find("Signature is Valid.") != std::string::npos &&
           report.find("Total document signed") != std::string::npos;
}

inline bool unsignedFile(const std::string& report) {
    return report.find("does not contain any signatures") != std::string::npos;
}

struct SignatureField {
    int page = -1;  // from 0
    std::vector<double> rect;
    std::string reason, location, contact;
};

// The signature fields of the file, found from its pages' widgets.
inline std::vector<SignatureField> signatureFields(const std::filesystem::path& pdf) {
    QPDF file;
    file.setSuppressWarnings(true);
    file.processFile(pdf.c_str());
    std::vector<SignatureField> fields;
    std::vector<QPDFObjectHandle> pages = file.getAllPages();
    auto text = [](QPDFObjectHandle value) { return value.isString() ? value.getUTF8Value() : std::string(); };
    for (std::size_t p = 0; p < pages.size(); ++p) {
        QPDFObjectHandle annotations = pages[p].getKey("/Annots");
        if (!annotations.isArray()) continue;
        for (QPDFObjectHandle widget : annotations.getArrayAsVector()) {
            if (!widget.getKey("/FT").isNameAndEquals("/Sig")) continue;
            SignatureField field;
            field.page = static_cast<int>(p);
            for (QPDFObjectHandle v : widget.getKey("/Rect").getArrayAsVector())
                field.rect.push_back(v.getNumericValue());
            QPDFObjectHandle signature = widget.getKey("/V");
            field.reason = text(signature.getKey("/Reason"));
            field.location = text(signature.getKey("/Location"));
            field.contact = text(signature.getKey("/ContactInfo"));
            fields.push_back(field);
        }
    }
    return fields;
}

}  // namespace krv::test
