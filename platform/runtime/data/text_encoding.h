#pragma once
// Record strings hold Windows-1252 bytes; the database holds UTF-8. These convert at that
// edge and fold case the way case-insensitive keys compare.
#include <cstddef>
#include <cstdint>
#include <string>

namespace krv {

// Appends the UTF-8 form of `size` Windows-1252 bytes to `out`. Bytes 1252 leaves
// undefined become the control characters of the same number, so every byte survives.
void appendUtf8(const char* bytes, std::size_t size, std::string& out);

// True when every byte is below 0x80 (the text is the same in both encodings).
bool isAscii(const char* bytes, std::size_t size);

// Writes the Windows-1252 form of UTF-8 text into a field of `width` bytes, blank padded
// and cut at the width. Characters 1252 cannot hold become '?'.
void fillFromUtf8(const unsigned char* utf8, std::size_t size, char* field, std::size_t width);

// Reads one character of UTF-8 at `*pos` (advancing it) as a Windows-1252 byte.
unsigned char nextCp1252(const unsigned char* utf8, std::size_t size, std::size_t& pos);

// The upper-case form of a Windows-1252 byte (accented letters included).
unsigned char upperCp1252(unsigned char byte);

}  // namespace krv
