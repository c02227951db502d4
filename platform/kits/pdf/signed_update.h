// Signing a written PDF: an update appended to the file adds a signature field with
// its widget on a page and the signature dictionary, whose detached CMS signature
// covers every byte of the result except the signature itself. A protected file is
// signed as it is: the update is encrypted with the file's key, the signature itself
// excepted, as readers expect it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/pdf/pdf_sdk_types.h"

namespace krv::pdf {

class SigningCertificate;
class PageImage;

struct SignatureRequest {
    std::shared_ptr<SigningCertificate> certificate;
    std::int32_t page = 0;                  // from 0
    PdfRect rect;                           // points on the page; an empty rectangle shows nothing
    std::string reason, location, contact;  // UTF-8, blank: left out
    std::shared_ptr<PageImage> picture;     // shown beside the texts, or nothing
};

// What opens the written file when it is protected: its user password, or its key in hex.
struct WrittenFileOpening {
    WrittenFileOpening() = default;
    WrittenFileOpening(const WrittenFileOpening&) = delete;
    WrittenFileOpening& operator=(const WrittenFileOpening&) = delete;
    ~WrittenFileOpening();

    std::string password;
    bool hexKey = false;
};

// The written file with the signing update appended; empty with a message in error when
// the file cannot be signed (a page it does not have, a password that does not open it).
std::vector<std::uint8_t> appendSignature(const std::vector<std::uint8_t>& written, const SignatureRequest& request,
                                          const WrittenFileOpening& opening, std::string& error);

}  // namespace krv::pdf
