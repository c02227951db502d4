#pragma once
// The temporary folder and unique temporary file names. The folder is private to the user
// (created 0700, refused when another user owns it or others may write to it); names are
// created exclusively with mode 0600, so no other process can take or read them.
#include <cstdint>

#include "platform/runtime/core/temp_folder.h"

namespace krv {

// The temporary folder is the calling thread's session folder (session_files.h) when it has
// one, so that a session's temporary files go with it; otherwise the one given to
// setTempFolder, or else a folder "krv-" + the user id in the system's temporary folder.

// Copies the temporary folder in module form, ending in "\", into `buffer`. Returns its
// length, or, when `bufferLength` cannot hold it with its terminator, the length needed
// with the terminator (nothing copied); 0 on failure.
std::uint32_t GetTempPathA(std::uint32_t bufferLength, char* buffer);

// Writes `pathName` + "\" + up to three characters of `prefix` + a hexadecimal number +
// ".TMP" to `tempFileName` (at least 260 bytes). With `unique` 0 a free number is chosen and
// the file is created empty; otherwise the name is only formed. Returns the number, 0 on
// failure.
std::uint32_t GetTempFileNameA(const char* pathName, const char* prefix, std::uint32_t unique, char* tempFileName);

}  // namespace krv
