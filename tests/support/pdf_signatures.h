#pragma once
// Signed PDF files in tests: a certificate made for the test, the report of poppler's
// signature checker, and where the signature fields sit as qpdf reads them.
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_line.h"
#include "tests/support/pdf_reading.h"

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

// What pdfsig says of the file's signatures, opening a protected file with its user password.
inline std::string signatureReport(const std::filesystem::path& pdf, const std::string& userPassword = "") {
    std::string option = userPassword.empty() ? "" : "-upw " + userPassword + " ";
    return runCommand("pdfsig " + option + quoted(pdf)).output;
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
inline std::vector<SignatureField> signatureFields(const std::filesystem::path& pdf, const std::string& password = "") {
    std::string found = inspect(pdf,
                                "def o(x): return get(x) if isinstance(x,str) else x\n"
                                "for i,p in enumerate(d['pages']):\n"
                                "  for a in o(get(p['object']).get('/Annots',[])):\n"
                                "    w=o(a)\n"
                                "    if w.get('/FT')!='/Sig': continue\n"
                                "    v=o(w['/V'])\n"
                                "    t=lambda k: v.get(k,'u:')[2:]\n"
                                "    print(i,' '.join('%g'%x for x in w['/Rect']),t('/Reason'),t('/Location'),"
                                "t('/ContactInfo'),sep='|')\n",
                                password);
    std::vector<SignatureField> fields;
    std::istringstream lines(found);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> parts;
        std::istringstream split(line);
        for (std::string part; std::getline(split, part, '|');) parts.push_back(part);
        if (parts.size() < 2) continue;
        parts.resize(5);
        SignatureField field{
            .page = std::stoi(parts[0]), .rect = {}, .reason = parts[2], .location = parts[3], .contact = parts[4]};
        std::istringstream numbers(parts[1]);
        for (double v; numbers >> v;) field.rect.push_back(v);
        fields.push_back(field);
    }
    return fields;
}

}  // namespace krv::test
