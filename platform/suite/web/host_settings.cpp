/*
 * Reads the web host's settings from the [Web] section of the given INI file. Each field keeps its
 * default when its key is absent, and the page folder falls back to the build's folder. readNumber
 * accepts only a complete, non-negative decimal number: "8080" gives 8080, while "80x", "-1", "
 * 8080" or a blank value give the fallback.
 */
#include "platform/suite/web/host_settings.h"

#include <charconv>

#include "platform/runtime/core/ini_file.h"

namespace krv::web {

namespace {

int readNumber(const IniFile& ini, std::string_view key, int fallback) {
    std::string text = ini.read("Web", key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A negative value is treated like unreadable text, so a setting such as Port=-1 falls back to
    // the default.
    return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : fallback;
}

}  // namespace

HostSettings readHostSettings(std::string_view iniFile) {
    HostSettings settings;
    IniFile ini(iniFile);
    settings.settingsFile = std::string(iniFile);
    settings.address = ini.read("Web", "Address", settings.address);
    settings.port = readNumber(ini, "Port", settings.port);
    settings.sessionMinutes = readNumber(ini, "SessionMinutes", settings.sessionMinutes);
    settings.sweepSeconds = readNumber(ini, "SweepSeconds", settings.sweepSeconds);
    settings.usersFile = ini.read("Web", "Users", settings.usersFile);
    settings.pageFolder = ini.read("Web", "Page", builtPageFolder());
    return settings;
}

std::string builtPageFolder() { return KRV_WEB_PAGE_FOLDER; }

}  // namespace krv::web
