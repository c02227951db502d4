#pragma once
// Ids holding every byte of the Windows-1252 code page, for tests of the order of text keys:
// each byte first and between two letters of either case ("ÚX", "A€X", "aŠx"), so that
// 0x80-0x9F (€ Š Œ Ž – ’ ™ ...) stand beside the accented letters 0xC0-0xFF, ASCII and the
// control characters, in the order they were made (not sorted). None ends in a blank or a
// NUL, which a stored text drops.
#include <string>
#include <vector>

namespace krv::test {

inline std::vector<std::string> idsOfEveryByte() {
    std::vector<std::string> ids;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        ids.insert(ids.end(), {std::string{byte, 'X'}, std::string{'A', byte, 'X'}, std::string{'a', byte, 'x'}});
    }
    return ids;
}

}  // namespace krv::test
