/*
 * Holds the state shared by the page and tools documents. Each operation starts with begin, which
 * sets -1 when it needs a document and PDFDOC is 0. It ends with answer, refuse or take, which
 * turn LASTERRORCODE into pdfOk or pdfFailed. Text for the wide calls is copied into a zero-padded
 * buffer, converted in place by ToWideString when needed, and read back as UTF-16 units.
 */
#include "frame/reportout/pdf_document_base.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "frame/reportout/text_fit.h"
#include "platform/kits/os/multi_byte.h"
#include "platform/kits/os/shell_execute.h"

namespace krv {

// needed counts the terminator because the length passed is -1, and each UTF-16 unit takes two
// bytes. So "abc" needs 4 units and 8 bytes, and a 6-byte buffer returns -1 with the text
// untouched. The text is copied first because the wide result is written over the same buffer.
std::int32_t ToWideString(std::int32_t bufferBytes, char* buffer, std::int32_t codePage) {
    int needed = MultiByteToWideChar(static_cast<std::uint32_t>(codePage), 0, buffer, -1, nullptr, 0);
    if (needed <= 0 || bufferBytes < 2 * needed) return -1;
    std::string copy(buffer);
    std::vector<char16_t> wide(static_cast<std::size_t>(needed));
    int written = MultiByteToWideChar(static_cast<std::uint32_t>(codePage), 0, copy.c_str(), -1, wide.data(), needed);
    if (written <= 0) return -1;
    std::memcpy(buffer, wide.data(), static_cast<std::size_t>(written) * sizeof(char16_t));
    return 0;
}

// Called by the constructor; it leaves UNICODE, IMAGECOUNT and CODEPAGE as they are.
void PdfDocumentBase::InitDocument() {
    PDFDOC = 0;
    LASTERRORCODE = 0;
    FILENAME.clear();
    WINCOMPATY = 1;
    BUFSTR.clear();
    BUFLEN = 0;
}

// Unlike InitDocument, this keeps the scratch text and WINCOMPATY.
void PdfDocumentBase::ClearDocument() {
    PDFDOC = 0;
    FILENAME.clear();
    LASTERRORCODE = 0;
}

void PdfDocumentBase::DestroyDocument() {
    Close();
    BUFSTR.clear();
    BUFLEN = 0;
}

bool PdfDocumentBase::begin(bool needsDocument) {
    LASTERRORCODE = needsDocument && PDFDOC == 0 ? -1 : 0;
    return LASTERRORCODE == 0;
}

// With onlyZero, a positive engine code such as 5 fails too; without it, only negative codes fail.
std::uint8_t PdfDocumentBase::answer(bool onlyZero) const {
    return LASTERRORCODE < 0 || (onlyZero && LASTERRORCODE != 0) ? pdfFailed : pdfOk;
}

std::uint8_t PdfDocumentBase::refuse() {
    LASTERRORCODE = -1;
    return pdfFailed;
}

std::uint8_t PdfDocumentBase::take(std::int32_t code, bool onlyZero) {
    LASTERRORCODE = code;
    return answer(onlyZero);
}

namespace {

// A buffer of `bufferBytes` bytes holding as much of the text as fits with its terminator,
// and room for a wide terminator after whatever the text leaves in it.
std::vector<char> bufferOf(std::string_view text, std::size_t bufferBytes) {
    // The two bytes past bufferBytes stay zero, so unitsOf finds a UTF-16 terminator even when the
    // copied text fills the buffer.
    std::vector<char> buffer(bufferBytes + 2, '\0');
    std::memcpy(buffer.data(), text.data(), std::min(text.size(), bufferBytes - 1));
    return buffer;
}

// The buffer read as NUL-terminated UTF-16.
std::u16string unitsOf(const std::vector<char>& buffer) {
    std::u16string wide;
    // Units are read low byte first, and a trailing odd byte is ignored.
    for (std::size_t i = 0; i + 1 < buffer.size(); i += 2) {
        char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(buffer[i]) |
                                              static_cast<unsigned char>(buffer[i + 1]) << 8);
        if (unit == 0) break;
        wide.push_back(unit);
    }
    return wide;
}

}  // namespace

std::u16string PdfDocumentBase::wideText(std::string_view text, std::size_t bufferBytes) const {
    std::vector<char> buffer = bufferOf(text, bufferBytes);
    // With UNICODE 1 the bytes are taken as UTF-16 as they stand; otherwise they are converted
    // from code page 0, the system code page.
    if (UNICODE == 0) ToWideString(static_cast<std::int32_t>(bufferBytes), buffer.data(), 0);
    return unitsOf(buffer);
}

std::optional<std::u16string> PdfDocumentBase::textInCodePage(std::string_view text, std::size_t bufferBytes,
                                                              std::int32_t codePage) {
    std::vector<char> buffer = bufferOf(text, bufferBytes);
    if (ToWideString(static_cast<std::int32_t>(bufferBytes), buffer.data(), codePage) != 0) return std::nullopt;
    return unitsOf(buffer);
}

std::uint8_t PdfDocumentBase::OpenResult(std::string_view file, std::optional<std::string_view> program,
                                         std::int32_t show, bool takeOwnName, bool openDirectly) {
    // begin comes first, so without a document even show -1 fails.
    if (!begin()) return pdfFailed;
    if (show == -1) return pdfOk;
    std::string name = clippedText(takeOwnName ? std::string_view(FILENAME) : file, 259);
    if (name.empty()) return refuse();
    // The name is checked before this, so a negative show other than -1 still refuses an empty
    // name.
    if (show < 0) return pdfOk;
    std::intptr_t result;
    if (openDirectly) {
        result = ShellExecuteA(GetDesktopWindow(), "open", name.c_str(), nullptr, nullptr, show);
    } else {
        std::string opener = trimmedText(program.value_or(""), 260);
        result = ShellExecuteA(GetDesktopWindow(), "open", opener.c_str(), name.c_str(), nullptr, show);
    }
    // Results up to 32 are the call's failure codes.
    return result > 32 ? pdfOk : refuse();
}

}  // namespace krv
