#pragma once
// Properties of controls and windows by number. The named ones have their own numbers; any
// other number is kept as given (with an index) so that a caller can set and read it back.
#include <optional>
#include <string>
#include <string_view>

namespace krv::ui {

namespace prop {
inline constexpr int text = 1;           // caption of a window or button, contents of an entry
inline constexpr int x = 2;
inline constexpr int y = 3;
inline constexpr int width = 4;
inline constexpr int height = 5;
inline constexpr int hide = 6;
inline constexpr int disable = 7;
inline constexpr int touched = 8;
inline constexpr int required = 9;
inline constexpr int upper = 10;         // typed letters become capitals
inline constexpr int capitalise = 11;    // the first letter of each word becomes a capital
inline constexpr int selStart = 12;      // 1-based caret or selection start
inline constexpr int selEnd = 13;        // 0 when nothing is selected
inline constexpr int tip = 14;
inline constexpr int readOnly = 15;
inline constexpr int isDefault = 16;     // the button Enter presses
inline constexpr int timer = 17;         // window: hundredths of a second between Timer events, 0 off
inline constexpr int selected = 18;      // list: selected row; sheet: selected tab (1-based)
inline constexpr int items = 19;         // list: number of rows
inline constexpr int mouseDownRow = 20;
inline constexpr int mouseDownColumn = 21;
inline constexpr int mouseUpRow = 22;
inline constexpr int mouseUpColumn = 23;
inline constexpr int header = 24;        // list: header text of the column given as index
inline constexpr int columnWidth = 25;   // list: width of the column given as index
inline constexpr int groupHeader = 26;   // list: header text of the group given as index
inline constexpr int progress = 27;      // progress bar: the value shown
inline constexpr int rangeLow = 28;
inline constexpr int rangeHigh = 29;
inline constexpr int helpTopic = 30;
inline constexpr int dragId = 31;        // signatures a list can be dragged with, "|"-separated
inline constexpr int dropId = 32;        // signatures a control accepts as drops
inline constexpr int checked = 33;       // check box: 1 when ticked
inline constexpr int picture = 34;
inline constexpr int step = 35;          // spin box increment
inline constexpr int cursor = 36;        // cursor shown over the control or window
// The font, on a window or a control (see Font).
inline constexpr int fontName = 37;
inline constexpr int fontSize = 38;      // points
inline constexpr int fontColor = 39;     // 0x00BBGGRR, -1 the default colour
inline constexpr int fontCharset = 40;
inline constexpr int fontStyle = 41;     // weight plus the fontStyle bits
inline constexpr int dropCursor = 42;    // cursor shown over a control while what it accepts is dragged there
inline constexpr int skip = 43;          // Tab and Shift+Tab pass the control over
inline constexpr int icon = 31848;       // icon of a control or popup item
inline constexpr int from = 31842;       // drop box or combo: items as "One|Two|Three"
inline constexpr int format = 31877;     // list: format text
}  // namespace prop

namespace fontStyle {
inline constexpr long normal = 400;      // weights run from 100 to 900
inline constexpr long bold = 700;
inline constexpr long weightMask = 0x0FFF;
inline constexpr long italic = 0x1000;
inline constexpr long underline = 0x2000;
inline constexpr long strikeout = 0x4000;
}  // namespace fontStyle

// The font a window or a control is drawn with. A blank name, size 0, colour -1 or style 0
// leaves that part to the window (for a control) or to the system (for a window).
struct Font {
    std::string name;
    long size = 0;
    long color = -1;
    long charset = 0;
    long style = 0;
    friend bool operator==(const Font&, const Font&) = default;
};

// The value of the font property `number` of `font`; empty when `number` is no font property.
std::optional<std::string> fontProperty(const Font& font, int number);
// Sets the font property `number` from `value`; false when `number` is no font property.
bool setFontProperty(Font& font, int number, std::string_view value);

// Names used by properties-by-name ("text", "hide", "selStart" ...); case is ignored.
std::optional<int> propertyNumber(std::string_view name);

}  // namespace krv::ui
