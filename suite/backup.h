#pragma once
// PREPOSTBACKUP (krvmisc.h) copies the company's database, whole and consistent, to
// "Backups/company yyyy-mm-dd hhmmss.db" in the company's data folder.
#include <string_view>

namespace krv::suite {

inline constexpr std::string_view backupFolderName = "Backups";

}  // namespace krv::suite
