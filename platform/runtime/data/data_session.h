#pragma once
// The data session of the calling thread: which company data folder it works in, and its
// own connection to that folder's database ("company.db", see internal/session_connection.h).
// The host sets the folder per user thread; tests use TempDataFolder.
#include <cstdint>
#include <string>
#include <string_view>

namespace krv {

inline constexpr std::string_view databaseFileName = "company.db";

// Sets the calling thread's data folder (module or native form, made absolute against the
// current folder); files opened afterwards use it. Files already open stay on the folder
// they were opened in.
void setDataFolder(std::string_view folder);
// The native path of the calling thread's data folder; empty when none was set.
const std::string& dataFolder();

// Makes the company database of `folder` when it has none; an existing database is kept as
// it is. The only step that makes a company: opening files never does. False with the
// thread's error set when the folder is missing or what is there is not a database.
bool createCompanyDatabase(std::string_view folder);

// The most of its database each connection opened from now on maps for its reads (1 GB by
// default; 0: none, its reads go through its page cache). A map takes as much of the
// process's address space as it covers, which a host under a limit of that space counts.
inline constexpr std::int64_t defaultDatabaseMapBytes = std::int64_t{1} << 30;
void setDatabaseMapBytes(std::int64_t bytes);
std::int64_t databaseMapBytes();

// Closes the calling thread's connections (rolling back an open transaction); files open
// on them become closed.
void closeSessionConnections();

}  // namespace krv
