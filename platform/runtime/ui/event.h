#pragma once
// Events a window's loop receives. Control events carry the control number; window events
// carry 0. Private events are numbered from `EventCode::Private` up.
#include <string>

namespace krv::ui {

enum class EventCode : int {
    None = 0,
    // control events
    Accepted = 1,
    NewSelection = 2,
    Rejected = 3,
    Selected = 4,
    PreAlertKey = 5,
    AlertKey = 6,
    DroppingDown = 7,
    Dragging = 8,
    Drag = 9,
    Drop = 10,
    MouseIn = 11,
    MouseOut = 12,
    HeaderPressed = 13,         // a click on a list's header row
    DividerDoubleClicked = 14,  // a double click on a column divider of a list's header
    Scrolled = 15,              // a list's rows in view moved (row: the first row asked for)
    // window events
    OpenWindow = 0x201,
    CloseWindow = 0x202,
    GainFocus = 0x203,
    LoseFocus = 0x204,
    Timer = 0x205,
    Resized = 0x206,
    Completed = 0x207,
    DataChanged = 0x208,        // the company's files were written while the window waited
    // first code of the events a program posts to a window for itself
    Private = 0x400,
};

inline constexpr EventCode privateEvent(int n) { return static_cast<EventCode>(static_cast<int>(EventCode::Private) + n); }

struct Event {
    EventCode code = EventCode::None;
    int control = 0;      // 0 for window events
    int key = 0;          // the key of PreAlertKey and AlertKey; of NewSelection, the paging key that moved it
    int modifiers = 0;    // Shift, Ctrl and Alt held (key codes 0x100, 0x200, 0x400)
    int row = 0;          // Drop: the row under the mouse on the target list
    int column = 0;
    int source = 0;       // Drag and Drop: the dragged control
    int target = 0;       // Drag and Drop: the control dropped on
    std::string dragId;   // Drag and Drop: the signature that matched
    std::string command;  // Accepted on a design surface: the command the person gave; Rejected: the text refused

    bool isControlEvent() const { return control != 0; }
};

// The name of an event for transcripts and diagnostics ("Accepted", "Private+3").
std::string eventName(EventCode code);

}  // namespace krv::ui
