#pragma once
// Record strings hold Windows-1252 bytes; the database holds UTF-8. Writing converts with
// windows1252::appendUtf8, which every byte survives; reading fills the record's field here.
#include <cstddef>

namespace krv {

// Writes the Windows-1252 form of UTF-8 text into a field of `width` bytes, blank padded
// and cut at the width. A stored text is read as it is, so a character the code page cannot
// hold (written by another program) reads as windows1252::replacement. False when the text
// was cut: more than blanks lay beyond the width.
bool fillFromUtf8(const unsigned char* utf8, std::size_t size, char* field, std::size_t width);

}  // namespace krv
