/*
 * Scans Windows-1252 text byte by byte for runs of letters, digits and apostrophes, then trims
 * apostrophes off each run's ends and keeps the run only when it holds no digit.
 */
#include "platform/kits/spell/spell_words.h"

#include "platform/runtime/core/ascii_text.h"

namespace krv {
namespace {

bool isLetter(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    if (c >= 0xC0) return c != 0xD7 && c != 0xF7;  // accented letters, not the signs × and ÷
    switch (c) {
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            return false;
    }
}

bool isApostrophe(unsigned char c) { return c == '\'' || c == 0x92; }

}  // namespace

std::vector<TextWord> spellWords(std::string_view text) {
    std::vector<TextWord> words;
    std::size_t pos = 0;
    while (pos < text.size()) {
        auto c = static_cast<unsigned char>(text[pos]);
        if (!isLetter(c) && !isAsciiDigit(static_cast<char>(c)) && !isApostrophe(c)) {
            ++pos;
            continue;
        }
        std::size_t start = pos;
        bool hasDigit = false;
        while (pos < text.size()) {
            auto d = static_cast<unsigned char>(text[pos]);
            // The inner loop reads the whole run first, so a digit anywhere, as in A100, drops the
            // entire run rather than splitting it.
            if (!isLetter(d) && !isAsciiDigit(static_cast<char>(d)) && !isApostrophe(d)) break;
            hasDigit = hasDigit || isAsciiDigit(static_cast<char>(d));
            ++pos;
        }
        std::size_t end = pos;
        while (start < end && isApostrophe(static_cast<unsigned char>(text[start]))) ++start;
        while (end > start && isApostrophe(static_cast<unsigned char>(text[end - 1]))) --end;
        // Positions are 1-based: in "a don't" the word starts at index 2 and is reported at 3; a
        // run of apostrophes alone trims to nothing and is skipped.
        if (!hasDigit && end > start) words.push_back({start + 1, text.substr(start, end - start)});
    }
    return words;
}

}  // namespace krv
