/*
 * Builds and runs the Copy, Cut and Paste popup for the focused entry, spin or combo control. It
 * reads the control's text and selection, marks with ~ the items that cannot apply, and writes any
 * change back through the window, marking the control touched so that leaving it validates the new
 * value. The caller's extra items follow a separator, and their choices are handed back renumbered
 * from 1.
 */
#include "frame/edit_popup.h"

#include <algorithm>
#include <string>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"

namespace krv {
namespace {

using ui::ControlType;

// The popup's work buffers hold this many characters.
constexpr std::size_t bufferSize = 1024;

enum Choice { dismissed = 0, copyItem = 1, cutItem = 2, pasteItem = 3 };
// Extra items are numbered after the three own items, so a popup choice of 4 is returned to the
// caller as 1, the first extra item.
constexpr int ownItems = 3;

std::string firstChars(std::string text) {
    if (text.size() > bufferSize) text.resize(bufferSize);
    return text;
}

// Puts `text` into the control and its variable, leaves the caret at `caret` and marks the
// control touched, so that leaving it validates the new value.
void changeControl(ui::Window& window, int number, const std::string& text, int caret) {
    window.change(number, clip(text));
    ui::Control& control = window.control(number);
    control.selStart = caret;
    control.selEnd = 0;
    control.touched = true;
}

}  // namespace

long EditPopup(ui::Window& window, std::string_view extraItems) {
    int number = window.focus();
    if (number == 0) return -1;
    const ui::Control& control = window.control(number);
    if (control.type != ControlType::Entry && control.type != ControlType::Spin && control.type != ControlType::Combo)
        return 0;

    const ui::Desktop& desktop = ui::Desktop::current();
    if (desktop.mouseX < control.x || desktop.mouseX > control.x + control.width || desktop.mouseY < control.y ||
        desktop.mouseY > control.y + control.height)
        return -1;

    std::string clipboardText = firstChars(clip(ui::clipboard()));
    if (control.upper) clipboardText = upper(clipboardText);
    std::string text = firstChars(control.text);
    // Positions count from 1. With no selection start, the caret is placed after the last
    // character: text "abc" gives start 4.
    int start = control.selStart >= 1 ? control.selStart : static_cast<int>(text.size()) + 1;
    int end = control.selEnd;
    // An end of 0 means nothing is selected. Otherwise start..end is inclusive: start 2 and end 3
    // on "abcd" select "bc".
    std::string selected = end != 0 ? sub(text, start, end - start + 1) : std::string();

    std::string extras = clip(extraItems);
    // A read-only entry is copied from, never changed.
    const bool pastes = !clipboardText.empty() && !control.readOnly;
    std::string menu;
    if (end != 0) {
        menu = std::string("&Copy|") + (control.readOnly ? "~Cu&t|" : "Cu&t|") + (pastes ? "&Paste" : "~&Paste");
    } else if (pastes) {
        menu = "~&Copy|~Cu&t|&Paste";
    } else if (extras.empty()) {
        return -1;
    } else {
        menu = "~&Copy|~Cu&t|~&Paste";
    }
    if (!extras.empty()) menu += "|-|" + extras;

    int choice = ui::popup(menu, desktop.mouseX, desktop.mouseY);
    std::string before = sub(text, 1, start - 1);
    switch (choice) {
    case dismissed: return -1;
    case copyItem: ui::setClipboard(clip(selected)); return 0;
    case cutItem:
        ui::setClipboard(selected);
        changeControl(window, number, before + sub(text, end + 1, static_cast<long>(text.size())), start);
        return 0;
    case pasteItem: {
        // Paste replaces the selection when there is one, and otherwise inserts at the caret. The
        // caret then lands just after the pasted text.
        std::string after = sub(text, end != 0 ? end + 1 : start, static_cast<long>(text.size()));
        changeControl(window, number, before + clipboardText + after, start + static_cast<int>(clipboardText.size()));
        return 0;
    }
    default: return choice - ownItems;
    }
}

}  // namespace krv
