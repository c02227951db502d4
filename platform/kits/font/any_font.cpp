#include "platform/kits/font/any_font.h"

#include <charconv>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/ini_file.h"

namespace krv {

AnyFontSettings AnyFont;

namespace {

constexpr long allStyleBits = 0x7FFF;

// Reads `key` as a whole number within [low, high] into `value`; keeps `value` when the
// key is missing or blank, and reports a value that is not such a number.
void readNumber(const IniFile& ini, std::string_view iniFile, const char* key, long low, long high, long& value,
                std::vector<std::string>& problems) {
    std::string text = clip(ini.read("AnyFont", key));
    auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    long number = 0;
    auto [end, error] = std::from_chars(text.data() + first, text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && number >= low && number <= high) {
        value = number;
        return;
    }
    problems.push_back(std::string(iniFile) + ": " + key + " \"" + text + "\" is not a number from " +
                       std::to_string(low) + " to " + std::to_string(high) + "; " + std::to_string(value) +
                       " is used.");
}

}  // namespace

AnyFontSettings readAnyFont(std::string_view iniFile, std::vector<std::string>& problems) {
    IniFile ini(iniFile);
    AnyFontSettings settings;
    long disable = 0;
    readNumber(ini, iniFile, "Disable", 0, 1, disable, problems);
    settings.Disable = disable == 1;
    std::string name = clip(ini.read("AnyFont", "FontName"));
    auto nameStart = name.find_first_not_of(' ');
    if (nameStart != std::string::npos) {
        settings.FontName = name.substr(nameStart);
    } else {
        settings.Disable = true;  // no font chosen: windows keep their designed fonts
    }
    readNumber(ini, iniFile, "FontSize", 1, 127, settings.FontSize, problems);
    readNumber(ini, iniFile, "FontColor", -1, 0xFFFFFF, settings.FontColor, problems);
    readNumber(ini, iniFile, "FontCharset", 0, 255, settings.FontCharset, problems);
    readNumber(ini, iniFile, "FontStyle", 0, allStyleBits, settings.FontStyle, problems);
    return settings;
}

}  // namespace krv
