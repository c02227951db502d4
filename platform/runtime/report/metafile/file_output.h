// Writes a whole file safely: the bytes go to a new temporary file in the target's
// folder (created exclusively, mode 0600) that is renamed over the target only
// when everything was written. The temporary file never outlives a failure. Errors name the
// file, not its folder. A file bound for a session's folder is written only when the
// session's files have room for it (session_files.h); else nothing is, and `error` says why.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace krv::metafile {

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

// Puts the finished file `from` at `to`, replacing what is there only once it is complete:
// renamed where both are on one file system, else copied beside `to` first. On a failure
// `from` stays where it is and `error` tells why.
bool moveFileInto(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

}  // namespace krv::metafile
