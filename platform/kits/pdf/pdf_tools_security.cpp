// Protection of the tools library, and signing, which is not available.
#include <algorithm>
#include <cstring>

#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/kits/pdf/tools_document.h"

namespace krv::pdf {

std::int32_t PXCp_EnableSecurityEx(PdfHandle handle, std::int32_t level, const char* userPassword,
                                   const char* ownerPassword) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        // Levels outside kSecurityNone..kSecurityAes256 are refused before any setting changes.
        if (level < kSecurityNone || level > kSecurityAes256) return pdfFail(kPdfErrorArgument, "no such security level");
        SecuritySettings& s = document.security;
        s.changed = true;
        s.level = level;
        // Each password is cut to at most 255 characters, and a null pointer gives an empty one.
        // The strings are sized first and filled below.
        s.userPassword.assign(userPassword ? ::strnlen(userPassword, 255) : 0, '\0');
        s.ownerPassword.assign(ownerPassword ? ::strnlen(ownerPassword, 255) : 0, '\0');
        // copy_n copies exactly the measured lengths. For a null password the count is 0, so
        // nothing is read from it.
        std::copy_n(userPassword, s.userPassword.size(), s.userPassword.begin());
        std::copy_n(ownerPassword, s.ownerPassword.size(), s.ownerPassword.begin());
        // Without a later SetPermissions, the key length is 256 for AES-256 and 128 for every
        // other level. permissionsSet is cleared, so permissions from an earlier call no longer
        // count.
        s.keyLength = level == kSecurityAes256 ? 256 : 128;
        s.permissionsSet = false;
        return kPdfOk;
    });
}

std::int32_t PXCp_SetPermissions(PdfHandle handle, std::int32_t keyLength, std::int32_t permissions) {
    return withToolsDocument(handle, [&](ToolsDocument& document) {
        SecuritySettings& s = document.security;
        // SetPermissions is refused while the level is kSecurityNone.
        if (s.level == kSecurityNone) return pdfFail(kPdfErrorState, "security is not enabled");
        // Accepted pairs: RC4 with 40 or 128, AES-128 with 128, AES-256 with 256. Anything else
        // leaves the settings unchanged.
        bool fits = (s.level == kSecurityRc4 && (keyLength == 40 || keyLength == 128)) ||
                    (s.level == kSecurityAes128 && keyLength == 128) || (s.level == kSecurityAes256 && keyLength == 256);
        if (!fits) return pdfFail(kPdfErrorArgument, "the key length does not suit the security level");
        s.keyLength = keyLength;
        s.permissions = permissions;
        s.permissionsSet = true;
        return kPdfOk;
    });
}

std::int32_t PXCp_SignDocumentW(PdfHandle, std::int32_t, std::int32_t, const PdfRect*, const char16_t*,
                                const char16_t*, const char16_t*, const char16_t*, std::int32_t) {
    // Signing always fails with kPdfErrorNotSupported, and no argument is read.
    return pdfFail(kPdfErrorNotSupported, "signing is not available");
}

std::int32_t PXCp_SignDocumentUsingPFXW(PdfHandle, const char16_t*, const char16_t*, std::int32_t, const PdfRect*,
                                        const char16_t*, const char16_t*, const char16_t*, const char16_t*,
                                        std::int32_t) {
    // This one likewise fails without loading the certificate file.
    return pdfFail(kPdfErrorNotSupported, "signing is not available");
}

}  // namespace krv::pdf
