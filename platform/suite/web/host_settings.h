#pragma once
// The web host's settings, from the [Web] section of its INI file:
//   Address=127.0.0.1   Port=8080   SessionMinutes=30   SweepSeconds=2   Users=users.ini   Page=<folder>
#include <string>
#include <string_view>

namespace krv::web {

struct HostSettings {
    std::string address = "127.0.0.1";
    int port = 8080;                 // 0: any free port
    int sessionMinutes = 30;         // a session without the user's input this long ends
    int sweepSeconds = 2;            // how often idle sessions are looked for; 0: never by itself
    std::string usersFile = "users.ini";
    std::string settingsFile;        // the INI file these came from; blank when made in code
    std::string pageFolder;          // the page's files; the build's copy when blank
};

// Reads the settings; a missing file or key keeps the default.
HostSettings readHostSettings(std::string_view iniFile);
// The folder of the page's files in the build tree.
std::string builtPageFolder();

}  // namespace krv::web
