// Names and texts handed to the PDF engine: Windows-1252 ("A" calls) or UTF-16
// ("W" calls), turned into UTF-8. Every Windows-1252 byte has a character (see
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

// A file name: refused when missing, blank or not convertible.
std::optional<std::filesystem::path> pathFromAnsi(const char* name, std::size_t maxBytes = 0);
std::optional<std::filesystem::path> pathFromWide(const char16_t* name, std::size_t maxUnits = 0);

}  // namespace krv::pdf
