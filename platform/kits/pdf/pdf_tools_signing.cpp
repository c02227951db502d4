// Signing documents of the tools library, with a certificate the engine loaded or
// with a certificate file. The signature is made when the document is written.
#include <algorithm>

#include "platform/kits/pdf/page_image.h"
#include "platform/kits/pdf/pdf_text.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/signing_certificate.h"
#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

namespace {

constexpr std::size_t longestText = 1024;

// Zeroes the characters before clearing, because clear alone leaves the old bytes in the string's
// buffer.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// Converts both wide strings and loads the PFX file, returning null with the reason in error on
// any failure. A null password counts as an empty one, while a file name that cannot be converted
// fails.
std::shared_ptr<SigningCertificate> loadFromWide(const char16_t* file, const char16_t* password, std::string& error) {
    std::optional<std::filesystem::path> path = pathFromWide(file, 260);
    if (!path) {
        error = "no usable certificate file name";
        return nullptr;
    }
    std::optional<std::string> secret = password ? utf8FromWide(password, 255) : std::string();
    if (!secret) {
        error = "the password cannot be converted";
        return nullptr;
    }
    std::shared_ptr<SigningCertificate> certificate = loadPfxCertificate(*path, *secret, error);
    // The UTF-8 copy of the password is wiped as soon as the load has used it, whether the load
    // succeeded or not.
    wipe(*secret);
    return certificate;
}

// Checks what the signature needs and keeps it for the write.
std::int32_t requestSignature(ToolsDocument& document, std::shared_ptr<SigningCertificate> certificate,
                              std::int32_t page, const PdfRect* rect, const char16_t* reason, const char16_t* location,
                              const char16_t* contact, const char16_t* image) {
    // Pages count from 0, so for a 3-page document only 0, 1 and 2 pass.
    if (page < 0 || page >= static_cast<std::int32_t>(document.pages().size())) {
        return pdfFail(kPdfErrorArgument, "no such page");
    }
    if (!rect) return pdfFail(kPdfErrorArgument, "no rectangle");
    SignatureRequest request;
    request.certificate = std::move(certificate);
    request.page = page;
    request.rect = *rect;
    // Each pair ties an input text to the request field it fills, so one loop converts all three.
    // A null text becomes an empty field.
    std::pair<const char16_t*, std::string*> texts[] = {
        {reason, &request.reason}, {location, &request.location}, {contact, &request.contact}};
    for (auto [wide, utf8] : texts) {
        std::optional<std::string> text = wide ? utf8FromWide(wide, longestText) : std::string();
        if (!text) return pdfFail(kPdfErrorArgument, "a text of the signature cannot be converted");
        *utf8 = std::move(*text);
    }
    // The name is converted here only to find out whether it is empty and to fail early on a bad
    // one. The file itself is opened through pathFromWide.
    std::optional<std::string> picture = image ? utf8FromWide(image, 260) : std::string();
    if (!picture) return pdfFail(kPdfErrorArgument, "the picture's file name cannot be converted");
    if (!picture->empty()) {
        std::optional<std::filesystem::path> path = pathFromWide(image, 260);
        // Preset so that a name pathFromWide refuses still gives a message. loadPageImage can
        // replace it with its own reason.
        std::string error = "no usable picture file name";
        request.picture = path ? loadPageImage(*path, error) : nullptr;
        if (!request.picture) return pdfFail(kPdfErrorFileRead, error);
    }
    // Stored only after every check has passed, so a failed call leaves any earlier request of the
    // document as it was.
    document.signature = std::move(request);
    return kPdfOk;
}

}  // namespace

std::int32_t PXCp_LoadCertificateFromPfxW(const char16_t* file, const char16_t* password, std::int32_t* certificate) {
    if (!certificate) return pdfFail(kPdfErrorArgument, "no place for the certificate handle");
    std::string error;
    std::shared_ptr<SigningCertificate> loaded = loadFromWide(file, password, error);
    if (!loaded) return pdfFail(kPdfErrorFileRead, error);
    *certificate = signingCertificates().add(std::move(loaded));
    return kPdfOk;
}

std::int32_t PXCp_ReleaseCertificate(std::int32_t certificate) {
    return signingCertificates().remove(certificate) ? kPdfOk : pdfFail(kPdfErrorHandle, "no such certificate");
}

std::int32_t PXCp_SignDocumentW(PdfHandle handle, std::int32_t certificate, std::int32_t page, const PdfRect* rect,
                                const char16_t* reason, const char16_t* location, const char16_t* contact,
                                const char16_t* image, std::int32_t /*flags*/) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // The request gets its own shared owner of the certificate, so releasing the handle after
        // this call still leaves the certificate with the request.
        std::shared_ptr<SigningCertificate> loaded = signingCertificates().find(certificate);
        if (!loaded) return pdfFail(kPdfErrorHandle, "no such certificate");
        return requestSignature(document, std::move(loaded), page, rect, reason, location, contact, image);
    });
}

std::int32_t PXCp_SignDocumentUsingPFXW(PdfHandle handle, const char16_t* certificateFile, const char16_t* password,
                                        std::int32_t page, const PdfRect* rect, const char16_t* reason,
                                        const char16_t* location, const char16_t* contact, const char16_t* image,
                                        std::int32_t /*flags*/) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        std::string error;
        // Unlike in PXCp_SignDocumentW, the certificate loaded here gets no handle, so the request
        // becomes its only owner.
        std::shared_ptr<SigningCertificate> loaded = loadFromWide(certificateFile, password, error);
        if (!loaded) return pdfFail(kPdfErrorFileRead, error);
        return requestSignature(document, std::move(loaded), page, rect, reason, location, contact, image);
    });
}

}  // namespace krv::pdf
