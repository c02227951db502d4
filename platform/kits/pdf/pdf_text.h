// Names and texts handed to the PDF engine: Windows-1252 ("A" calls) or UTF-16
// ("W" calls), texts turned into UTF-8. Every Windows-1252 byte has a character (see
// platform/runtime/core/windows1252.h), so only a missing text or broken UTF-16 is refused.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace krv::pdf {

// At most maxBytes bytes are read (0: up to the terminator).
std::optional<std::string> utf8FromAnsi(const char* text, std::size_t maxBytes = 0);
std::optional<std::string> utf8FromWide(const char16_t* text, std::size_t maxUnits = 0);

// A file name, spelt on disk as every other file of the system is: in its Windows-1252
// bytes, as the runtime's paths keep them (paths.h), so that a name written here is the
// name the rest of the system lists, offers and opens. Refused when missing, blank, or
// holding a character the code page cannot (a wide name only).
std::optional<std::filesystem::path> pathFromAnsi(const char* name, std::size_t maxBytes = 0);
std::optional<std::filesystem::path> pathFromWide(const char16_t* name, std::size_t maxUnits = 0);

}  // namespace krv::pdf
