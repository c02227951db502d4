#pragma once
// Where the suite's libraries put the files they write for the user, and how they write
// text files: Windows-1252 lines ending in CR LF, as the suite's users open them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::suite {

// The native folder of the thread's company: DATAPATH when set, else the session's folder,
// else the current folder.
std::string companyFolder();

// The native folder where a file produced for the user goes: the session's own folder
// (session_files.h), made readable by its owner only when it is missing, else companyFolder().
std::string outputFolder();

// Writes `lines` to the native path `file`, replacing it. False with the thread's error set
// (code 90 with the system's reason) when it cannot be written; a file of the session's folder
// that would pass what the session's files may take (session_files.h) stops there, is removed
// and answers false with that reason.
bool writeTextLines(const std::string& file, const std::vector<std::string>& lines);

// The same for lines too many to gather first: `produce` hands each line to the sink it is
// given, in order, and they are written as they come.
using TextLineSink = std::function<void(std::string_view line)>;
bool writeTextLines(const std::string& file, const std::function<void(const TextLineSink&)>& produce);

}  // namespace krv::suite
