// What the page document and the tools document share: the engine's document handle,
// the result of the last operation, the document's own file name, and opening a
// finished file with a program.
//
// Every operation keeps the engine's return code (or -1 for its own refusals) in
// LASTERRORCODE and returns pdfOk (0) or pdfFailed (255). Nothing is shown to the user.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace krv {

inline constexpr std::uint8_t pdfOk = 0;
inline constexpr std::uint8_t pdfFailed = 255;

// Converts the NUL-terminated text in `buffer` (bufferBytes long) to UTF-16 in place.
// Returns 0, or -1 when the UTF-16 form does not fit (the text is left as it was).
std::int32_t ToWideString(std::int32_t bufferBytes, char* buffer, std::int32_t codePage);

class PdfDocumentBase {
public:
    PdfDocumentBase() { InitDocument(); }
    virtual ~PdfDocumentBase() = default;
    PdfDocumentBase(const PdfDocumentBase&) = delete;
    PdfDocumentBase& operator=(const PdfDocumentBase&) = delete;

    virtual void Close() = 0;
    virtual void Kill() = 0;

    std::uint8_t UNICODE = 0;        // 1: texts handed in are UTF-16 already
    std::int32_t PDFDOC = 0;         // the engine's document; 0 none
    std::int32_t LASTERRORCODE = 0;
    std::int32_t IMAGECOUNT = 0;
    std::string FILENAME;            // at most 519 characters
    std::uint8_t WINCOMPATY = 1;     // 1: image positions have their origin at the top
    std::string BUFSTR;              // scratch text
    std::int32_t BUFLEN = 0;
    std::int32_t CODEPAGE = 0;       // 0: the system code page

    void InitDocument();
    void ClearDocument();
    std::int32_t LastError() const { return LASTERRORCODE; }
    void KillDocument() { Kill(); }
    void DestroyDocument();

    // Opens `file` (or FILENAME) with its associated program, or with `program` given the
    // file as its one argument. Show -1 opens nothing; another negative show value
    // succeeds without opening.
    std::uint8_t OpenResult(std::string_view file, std::optional<std::string_view> program, std::int32_t show,
                            bool takeOwnName, bool openDirectly);

protected:
    // Starts an operation: clears LASTERRORCODE, or sets -1 when there is no document.
    bool begin(bool needsDocument = true);
    // The operation's answer from LASTERRORCODE: negative fails; with `onlyZero` any
    // code but 0 fails.
    std::uint8_t answer(bool onlyZero = false) const;
    std::uint8_t refuse();
    std::uint8_t take(std::int32_t code, bool onlyZero = false);
    // `text` as the UTF-16 the wide calls take, in a buffer of `bufferBytes` bytes (the
    // text cut to fit when UNICODE says it is UTF-16 already).
    std::u16string wideText(std::string_view text, std::size_t bufferBytes) const;
    // `text`, in `codePage`, as UTF-16 in a buffer of `bufferBytes` bytes; nothing when the
    // UTF-16 form does not fit.
    static std::optional<std::u16string> textInCodePage(std::string_view text, std::size_t bufferBytes,
                                                        std::int32_t codePage);
};

}  // namespace krv
