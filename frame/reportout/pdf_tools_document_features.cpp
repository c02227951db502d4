// Protection, overlay and signing of a tools document.
#include <algorithm>
#include <random>
#include <vector>

#include "frame/reportout/pdf_tools_document.h"
#include "frame/reportout/text_fit.h"
#include "platform/kits/pdf/pdf_tools_library.h"
#include "platform/runtime/core/paths.h"

namespace krv {

using namespace krv::pdf;

namespace {

// Both passwords are clipped to 255 characters before they reach the engine.
constexpr std::size_t passwordCapacity = 255;
// This length is used for kSecurityAes128, and for any level given a key length of 0.
constexpr std::int32_t defaultKeyLength = 128;

// A file the signature names, found as every other file of the writer is; no name stays none.
std::string filePath(std::string_view name) {
    // A blank name stays blank instead of becoming a native path, so a missing image or
    // certificate reaches the engine as an empty text.
    std::string clipped = clip(name);
    return clipped.empty() ? clipped : nativePath(clipped);
}

// The characters are overwritten with zeros before the clear, so the password does not stay
// readable in the string's buffer.
void wipe(std::string& secret) {
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

// An owner password nobody knows, from the system's random source.
std::string randomPassword() {
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
    std::random_device source;
    // sizeof counts the terminating null, so sizeof - 2 is the index of the last character: 57
    // characters give a sizeof of 58 and indices 0 to 56.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 2);
    std::string password(32, ' ');
    for (char& c : password) c = alphabet[pick(source)];
    return password;
}

}  // namespace

std::uint8_t PdfToolsDocument::SetSecurity(std::string_view userPassword, std::string_view ownerPassword,
                                           std::int32_t level, std::int32_t keyLength, std::int32_t permissions) {
    if (!begin()) return pdfFailed;
    std::string user = clippedText(userPassword, passwordCapacity);
    std::string owner = clippedText(ownerPassword, passwordCapacity);
    // The random owner password is wiped along with the user password below and is never returned,
    // so no caller holds it afterwards.
    if (owner.empty() && level != kSecurityNone) owner = randomPassword();
    // kSecurityAes256 always uses a 256-bit key. kSecurityAes128, or any level given 0, uses 128.
    // Any other length stands as given, so a 40 passed with another level stays 40.
    if (level == kSecurityAes256) {
        keyLength = 256;
    } else if (level == kSecurityAes128 || keyLength == 0) {
        keyLength = defaultKeyLength;
    }
    // Both passwords are wiped right after the enable call, whether or not it succeeded.
    std::int32_t code = PXCp_EnableSecurityEx(PDFDOC, level, user.c_str(), owner.c_str());
    wipe(user);
    wipe(owner);
    // If enabling fails, the call returns before any permissions are set.
    if (code != 0) return take(code, true);
    // Permissions and key length are set only when protection is on. With kSecurityNone, the
    // enable call's 0 is the result.
    if (level != kSecurityNone) return take(PXCp_SetPermissions(PDFDOC, keyLength, permissions));
    return take(code);
}

std::uint8_t PdfToolsDocument::Overlay(std::string_view overlayFile, std::string_view password, std::int32_t pattern,
                                       std::int32_t alignment) {
    if (!begin()) return pdfFailed;
    // A document with no pages, or whose page count fails (-1), is refused before the overlay is
    // read.
    std::int32_t pages = PageCount();
    if (pages < 1) return refuse();
    PdfToolsDocument overlay;
    // The overlay uses this document's UNICODE setting and is read with the password always
    // offered.
    overlay.Initialise(std::nullopt, UNICODE);
    // If the overlay cannot be read, its error becomes this document's result.
    if (overlay.Read(false, false, overlayFile, password) != pdfOk) return take(overlay.LastError());
    std::int32_t overlayPages = overlay.PageCount();
    if (overlayPages < 1) return refuse();
    if (overlayPages >= pages) pattern = 0;
    std::int32_t count;
    switch (pattern) {
        // Pattern 0 places only as many pages as both documents have. A 3-page overlay on a 5-page
        // document gives pages 0 to 2 only.
        case 0: count = std::min(pages, overlayPages); break;
        case 1:
        case 2: count = pages; break;
        default: return refuse();
    }
    std::vector<PdfPlacement> placements;
    for (std::int32_t target = 0; target < count; ++target) {
        // Pattern 1 repeats the last overlay page: with 3 overlay pages, document pages 0 to 4
        // take 0, 1, 2, 2, 2. Pattern 2 cycles instead: 0, 1, 2, 0, 1.
        std::int32_t source = pattern == 1 ? std::min(target, overlayPages - 1) : target % overlayPages;
        placements.push_back({target, source, alignment});
    }
    // Placements count pages from 0 on both sides, and every one carries the same alignment.
    return take(PXCp_PlaceContents(PDFDOC, overlay.PDFDOC, count, placements.data(), 0));
}

std::optional<std::vector<std::u16string>> PdfToolsDocument::signatureTexts(
    std::initializer_list<std::string_view> texts) const {
    std::vector<std::u16string> wide;
    for (std::string_view text : texts) {
        std::string clipped = clip(text);
        // Each text is converted from CODEPAGE whatever UNICODE says. If any one fails to convert,
        // no texts are returned.
        std::optional<std::u16string> converted = textInCodePage(clipped, 2 * clipped.size() + 2, CODEPAGE);
        if (!converted) return std::nullopt;
        wide.push_back(std::move(*converted));
    }
    return wide;
}

std::optional<std::int32_t> PdfToolsDocument::signaturePage(std::int32_t page) {
    // Any page except -1 only moves from counting from 1 to counting from 0: page 3 becomes 2.
    if (page != -1) return page - 1;
    std::int32_t count = 0;
    LASTERRORCODE = PXCp_GetPagesCount(PDFDOC, &count);
    // If the page count fails, nothing is returned and the engine's code stays in LASTERRORCODE.
    if (LASTERRORCODE != 0) return std::nullopt;
    return count - 1;
}

std::uint8_t PdfToolsDocument::SignWithCertificate(std::string_view reason, std::string_view location,
                                                   std::string_view contact, std::string_view image,
                                                   std::int32_t certificate, std::int32_t page, std::int32_t flags,
                                                   const PdfRect& rect) {
    if (!begin()) return pdfFailed;
    std::optional<std::vector<std::u16string>> texts = signatureTexts({reason, location, contact, filePath(image)});
    if (!texts) return refuse();
    std::optional<std::int32_t> onPage = signaturePage(page);
    // If the last page could not be found, nothing is signed and the result comes from answer().
    if (!onPage) return answer();
    const std::vector<std::u16string>& t = *texts;
    return take(PXCp_SignDocumentW(PDFDOC, certificate, *onPage, &rect, t[0].c_str(), t[1].c_str(), t[2].c_str(),
                                   t[3].c_str(), flags));
}

std::uint8_t PdfToolsDocument::SignWithPfx(std::string_view certificateFile, std::string_view password,
                                           std::string_view reason, std::string_view location,
                                           std::string_view contact, std::string_view image, std::int32_t page,
                                           std::int32_t flags, const PdfRect& rect) {
    if (!begin()) return pdfFailed;
    std::optional<std::vector<std::u16string>> texts =
        signatureTexts({reason, location, contact, filePath(image), password, filePath(certificateFile)});
    if (!texts) return refuse();
    std::vector<std::u16string>& t = *texts;
    // t[4] is the PFX password. It is overwritten with zeros after the signing attempt, whether or
    // not a page was found.
    std::u16string& secret = t[4];
    std::optional<std::int32_t> onPage = signaturePage(page);
    std::uint8_t result =
        onPage ? take(PXCp_SignDocumentUsingPFXW(PDFDOC, t[5].c_str(), secret.c_str(), *onPage, &rect, t[0].c_str(),
                                                 t[1].c_str(), t[2].c_str(), t[3].c_str(), flags))
               : answer();
    std::fill(secret.begin(), secret.end(), u'\0');
    return result;
}

}  // namespace krv
