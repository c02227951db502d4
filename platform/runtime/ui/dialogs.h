#pragma once
// Modal dialogs and small services of the desktop: message box, popup menu, file dialogs,
// the calendar, the clipboard. Each dialog goes to the thread's user through the seam.
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/ui/user_seam.h"

namespace krv::ui {

// Standard buttons; a set is their sum, and the box returns the value of the one pressed.
namespace button {
inline constexpr int ok = 1;
inline constexpr int yes = 2;
inline constexpr int no = 4;
inline constexpr int abort = 8;
inline constexpr int retry = 16;
inline constexpr int ignore = 32;
inline constexpr int cancel = 64;
}  // namespace button

// Buttons given as one text ("&Yes|&No"): returns the 1-based position of the button
// pressed, 0 when the box was closed without a choice. `defaultButton` is a position.
int message(std::string_view text, std::string_view title = {}, MessageIcon icon = MessageIcon::None,
            std::string_view buttons = "&OK", int defaultButton = 1);
// Standard buttons: returns the value of the button pressed, 0 when closed without a choice.
// `defaultButton` is a value too.
int message(std::string_view text, std::string_view title, MessageIcon icon, int standardButtons,
            int defaultButton = 0);

// "Cut|-|~&Paste|[31848(~print.ico)]Print\tCtrl+P": items split, separators and marks read.
PopupRequest parsePopup(std::string_view menu);
// The number of the item chosen (separators not counted), 0 when dismissed.
int popup(std::string_view menu, int x = -1, int y = -1);

// The file name chosen, empty when cancelled.
std::optional<std::string> askFileName(std::string_view title, std::string_view fileName, std::string_view mask,
                                       bool save);
// A date picked on the calendar (day count), 0 when cancelled.
long pickDate(long date, std::string_view title = {});

// The process's clipboard text.
std::string clipboard();
void setClipboard(std::string_view text);

}  // namespace krv::ui
