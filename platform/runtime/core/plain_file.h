#pragma once
// Files a person names in a shared folder (report files, for one) are read only when they are
// plain files of that folder: a regular file with one name, never a symbolic link and never
// a second name of a file kept elsewhere (a hard link to the company's database, say). Such a
// file is refused before it is opened, so that reading it never closes a descriptor of a file
// another part of the process holds locks on.
//
//     if (!isPlainFile(folder / name)) continue;                     // not listed
//     std::string text, error;
//     if (!readPlainFile(folder / name, 1024 * 1024, text, error)) return show(name + "|" + error);
#include <cstddef>
#include <filesystem>
#include <string>

namespace krv {

// Whether `path` itself (not what a link names) is a regular file with one name.
bool isPlainFile(const std::filesystem::path& path);

// Reads the plain file `path` of at most `limit` bytes into `text`; false with the reason in
// `error` for a file that is not a plain file, is larger, or cannot be read.
[[nodiscard]] bool readPlainFile(const std::filesystem::path& path, std::size_t limit, std::string& text,
                                 std::string& error);

}  // namespace krv
