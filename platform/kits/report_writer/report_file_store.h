#pragma once
// Report files on disk, shared by every designer of every station that opens the folder.
// A save replaces the file whole (a temporary beside it, renamed over it) and only when the
// file still holds what this designer read or saved last: a save over another station's
// change is refused (error 89, "Record Changed By Another Station") until the person says to
// replace it. The saves of one folder take turns under a lock on the folder, which a killed
// program gives up with its life; a temporary that a killed save left is removed by the next
// designer that opens the folder.
//
//     std::string error;
//     std::optional<std::string> now;  // what the file holds at the refusal
//     switch (storeReportFile(file, text, expected, now, error, reportFolderLimitBytes())) {
//     case StoreResult::Saved: ...; case StoreResult::Changed: ask(); case StoreResult::Failed: show(error);
//     }
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace krv::reportwriter {

enum class StoreResult { Saved, Changed, Failed };

// Writes `text` to `file` (native path) when the file holds `expected` (nullopt: whatever it
// holds, or no file). Changed with the file's text in `now` (nullopt when it is gone) when it
// holds something else (a file that is gone holds nothing to lose); Failed with the reason in
// `error` when it cannot be written, or when the folder's files would then take more than
// `folderLimit` bytes.
StoreResult storeReportFile(const std::filesystem::path& file, std::string_view text,
                            const std::optional<std::string>& expected, std::optional<std::string>& now,
                            std::string& error, std::uint64_t folderLimit);

// Removes the temporaries of report files in `folder` (native path) that no save is writing.
void removeLeftTemporaries(const std::filesystem::path& folder);

}  // namespace krv::reportwriter
