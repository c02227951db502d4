#pragma once
// The web host's settings, from the [Web] section of its INI file:
//   Address=127.0.0.1   Port=8080   SessionMinutes=30   SweepSeconds=2   Users=users.ini   Page=<folder>
//   WindowsPerSession=8 (how many menu entries' windows one session may have open at once)
//   MemoryMB=1024 (the host's memory budget, see memory_budget.h)
//   DownloadsMB=256 (what the downloads kept for one session may take together)
// and what a client may send (see request_limits.h), in bytes, seconds and connections:
//   UrlBytes=4096   HeaderBytes=16384   SignInBodyBytes=4096   BodyBytes=65536   UploadBytes=16777216
//   HeaderSeconds=10   BodySeconds=60   StallSeconds=10   IdleSeconds=60   ConnectionsPerAddress=32   Connections=512
//   ConnectionsForSessions=128 (of Connections, kept for signed-in users, and as many for the others)
//   ConnectionsPerUser=16 (of one signed-in user)
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/web/request_limits.h"

namespace krv::web {

struct HostSettings {
    std::string address = "127.0.0.1";
    int port = 8080;                 // 0: any free port
    int sessionMinutes = 30;         // a session without the user's input this long ends
    int sweepSeconds = 2;            // how often idle sessions are looked for; 0: never by itself
    std::string usersFile = "users.ini";
    std::string settingsFile;        // the INI file these came from; blank when made in code
    std::string pageFolder;          // the page's files; the build's copy when blank
    std::size_t windowsPerSession = 8;  // a number that is not above zero keeps it
    std::size_t memoryMB = 1024;        // the host's memory budget, in MiB
    std::size_t downloadsMB = 256;      // the downloads kept for one session together, in MiB
    RequestLimits limits;
};

// Reads the settings; a missing file or key keeps the default, and so does a limit that is
// not a number above zero.
HostSettings readHostSettings(std::string_view iniFile);
// The folder of the page's files in the build tree.
std::string builtPageFolder();

}  // namespace krv::web
