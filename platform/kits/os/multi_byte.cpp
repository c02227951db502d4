/*
 * Converts Windows-1252 or UTF-8 text to UTF-16 in two uses: a sizing call with wideLength 0, then
 * a copying call into a buffer of at least that many units.
 */
#include "platform/kits/os/multi_byte.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/runtime/core/utf8.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/kits/os/last_error.h"
#include "platform/kits/os/windows_types.h"

namespace krv {

int MultiByteToWideChar(std::uint32_t codePage, std::uint32_t /*flags*/, const char* text, int length, char16_t* wide,
                        int wideLength) {
    bool knownCodePage = codePage == codePageAnsi || codePage == codePageWindows1252 || codePage == codePageUtf8;
    // Rejected: an unknown code page, null text, a length of zero or below -1, a negative
    // wideLength, or a nonzero wideLength with no buffer.
    if (!knownCodePage || text == nullptr || length == 0 || length < -1 || wideLength < 0 ||
        (wideLength > 0 && wide == nullptr)) {
        SetLastError(winerror::invalidParameter);
        return 0;
    }
    // With -1 the NUL is part of the source, so the output ends in a UTF-16 NUL that the count
    // includes: "abc" needs 4 units.
    std::string_view source = length == -1 ? std::string_view(text, std::strlen(text) + 1)
                                           : std::string_view(text, static_cast<std::size_t>(length));
    // Code pages 0 and 1252 share the Windows-1252 conversion.
    std::u16string converted = codePage == codePageUtf8 ? utf8::toUtf16(source) : windows1252::toUtf16(source);
    auto needed = static_cast<int>(converted.size());
    // A sizing query returns here and leaves GetLastError as it was.
    if (wideLength == 0) return needed;
    if (wideLength < needed) {
        SetLastError(winerror::insufficientBuffer);
        return 0;
    }
    std::copy(converted.begin(), converted.end(), wide);
    SetLastError(winerror::success);
    return needed;
}

}  // namespace krv
