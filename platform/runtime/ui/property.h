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
inline constexpr int icon = 31848;       // icon of a control or popup item
inline constexpr int from = 31842;       // drop box or combo: items as "One|Two|Three"
inline constexpr int format = 31877;     // list: format text
}  // namespace prop

// Names used by properties-by-name ("text", "hide", "selStart" ...); case is ignored.
std::optional<int> propertyNumber(std::string_view name);

}  // namespace krv::ui
