/*
 * Reads each [Web] key over the defaults of HostSettings, plain numbers through readNumber and
 * limits through readLimit, so a bad value never replaces a default.
 */
#include "platform/web/host_settings.h"

#include <charconv>

#include "platform/runtime/core/ini_file.h"

namespace krv::web {

namespace {

// The whole text must be a non-negative whole number: "12x", "-1" and a blank give the fallback,
// while 0 passes, so Port=0 and SweepSeconds=0 take effect.
int readNumber(const IniFile& ini, std::string_view key, int fallback) {
    std::string text = ini.read("Web", key);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0 ? value : fallback;
}

// A limit: a whole number above zero, or the default.
template <class Number>
void readLimit(const IniFile& ini, std::string_view key, Number& limit) {
    // 0 stands for a missing or bad value here, so a written 0 also keeps the limit's default.
    int value = readNumber(ini, key, 0);
    if (value > 0) limit = static_cast<Number>(value);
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
    // The default comes from the build, since pageFolder starts blank.
    settings.pageFolder = ini.read("Web", "Page", builtPageFolder());
    readLimit(ini, "WindowsPerSession", settings.windowsPerSession);
    readLimit(ini, "MemoryMB", settings.memoryMB);
    readLimit(ini, "DownloadsMB", settings.downloadsMB);
    RequestLimits& limits = settings.limits;
    readLimit(ini, "UrlBytes", limits.url);
    readLimit(ini, "HeaderBytes", limits.headerBytes);
    readLimit(ini, "SignInBodyBytes", limits.signInBody);
    readLimit(ini, "BodyBytes", limits.apiBody);
    readLimit(ini, "UploadBytes", limits.uploadBody);
    readLimit(ini, "HeaderSeconds", limits.headerSeconds);
    readLimit(ini, "BodySeconds", limits.bodySeconds);
    readLimit(ini, "StallSeconds", limits.stallSeconds);
    readLimit(ini, "IdleSeconds", limits.idleSeconds);
    readLimit(ini, "ConnectionsPerAddress", limits.connectionsPerAddress);
    readLimit(ini, "Connections", limits.connections);
    readLimit(ini, "ConnectionsForSessions", limits.connectionsForSessions);
    readLimit(ini, "ConnectionsPerUser", limits.connectionsPerUser);
    return settings;
}

// KRV_WEB_PAGE_FOLDER is a macro given at compile time; this file does not define it.
std::string builtPageFolder() { return KRV_WEB_PAGE_FOLDER; }

}  // namespace krv::web
