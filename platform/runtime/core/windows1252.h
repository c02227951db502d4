#pragma once
// The system's one Windows-1252 codec. Record strings, globals, window texts and report
// pages hold Windows-1252 bytes; the edges speak Unicode (the database and the page in
// UTF-8, fonts and PDF text by code point, wide-character calls in UTF-16).
//
//     std::string utf8 = windows1252::toUtf8(record.Description.view());
//     windows1252::FromUtf8 typed = windows1252::fromUtf8(textFromThePage);
//     if (!typed.unheld.empty()) refuse(windows1252::namesOf(typed.unheld));
//
// Bytes to Unicode never fails: every one of the 256 bytes has a code point. The five bytes
// the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control
// characters of the same number (U+0081 ...), so any byte string survives a round trip
// through UTF-8 unchanged; a font draws them as nothing and PDF text carries them as they
// are, so output of bytes never replaces anything.
//
// Unicode to bytes can meet characters the code page cannot hold (an emoji, CJK, Greek) or
// malformed UTF-8. `fromUtf8` names them in `unheld` (a malformed sequence as U+FFFD) and
// puts `replacement` in their place. Where the text comes from a person or a file that
// can be asked again (typed in the browser, a file name chosen there, a spelling
// suggestion), the caller refuses the text and says which characters it could not take.
// Where nothing can be refused (a database text written by another program, read back),
// the bytes with `replacement` are used: the same byte on every such path.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace krv::windows1252 {

inline constexpr char replacement = '?';

// The code point of a byte.
char32_t codePoint(unsigned char byte);
// The byte of a code point, nullopt when the code page cannot hold it.
std::optional<unsigned char> byteOf(char32_t codePoint);

void appendUtf8(std::string_view bytes, std::string& out);
std::string toUtf8(std::string_view bytes);
std::u16string toUtf16(std::string_view bytes);

struct FromUtf8 {
    std::string bytes;        // the text, `replacement` where a character could not be held
    std::u32string unheld;    // each character that could not be held, once, in order of appearance
};
FromUtf8 fromUtf8(std::string_view utf8);

// Reads the character at `pos` (advancing past it) as a byte, `replacement` when it cannot
// be held; for comparing UTF-8 texts byte by byte without converting them first.
unsigned char nextByte(std::string_view utf8, std::size_t& pos);

// True when every byte is below 0x80, where the code page and UTF-8 agree.
bool isAscii(std::string_view bytes);

// Code points named for a message: "U+1F600, U+5009 and U+03A9".
std::string namesOf(std::u32string_view codePoints);

}  // namespace krv::windows1252
