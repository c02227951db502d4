#pragma once
// The font kit: the user's font, size, colour, character set and style for every window,
// read from the section "AnyFont" of an INI file. Missing keys keep their defaults; without
// a font name the user has chosen no font, and windows keep their designed fonts.
#include <string>
#include <string_view>
#include <vector>

namespace krv {

struct AnyFontSettings {
    bool Disable = false;                       // windows keep their designed fonts
    std::string FontName = "Microsoft Sans Serif";
    long FontSize = 8;                          // points, 1 to 127
    long FontColor = -1;                        // 0xBBGGRR, or -1 for the window's own colour
    long FontCharset = 0;                       // 0 to 255
    long FontStyle = 400;                       // weight plus italic 0x1000, underline 0x2000, strikeout 0x4000
    friend bool operator==(const AnyFontSettings&, const AnyFontSettings&) = default;
};

// The kit's own settings file, in the INI folder.
inline constexpr std::string_view anyFontIniFile = "AnyFont.ini";

// The settings every window reads. The library loads them once at start, before any window
// opens; nothing writes them afterwards.
extern AnyFontSettings AnyFont;

// Reads the settings from `iniFile` (module form; a name without a folder lies in the INI
// folder). A value that is not valid keeps its default and adds a message to `problems`
// naming the file, the key and the value; the file itself is never changed.
AnyFontSettings readAnyFont(std::string_view iniFile, std::vector<std::string>& problems);

}  // namespace krv
