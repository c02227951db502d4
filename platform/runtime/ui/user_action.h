#pragma once
// A person's input to a window, as the scripted user or a browser front end delivers it.
// The window's loop turns it into events with the runtime's default actions.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/ui/list_box.h"

namespace krv::ui {

struct UserAction {
    enum class Kind {
        Key,        // `key` pressed (with its modifier bits)
        Type,       // `text` typed into the control with the focus (or into `control`, which then
                    // gets the focus; `replace` types over its whole contents)
        Click,      // `button` on `control` (row, column and zone for lists), `doubleClick`
        Drag,       // `control`'s row `row` dragged onto `target` row `targetRow`
        ChooseTab,  // tab `control` chosen on its sheet
        Choose,     // row `row` chosen from the drop list of `control`
        Hover,      // the mouse went into (`inside`) or out of `control`
        Close,      // the window's close box
        Resize,     // the window resized to `width` by `height`
        Scroll,     // list `control` scrolled to show row `row` first (the wheel, its scroll bar)
        Design,     // command `text` given on design surface `control`
        Focus,      // `control` clicked into: it gets the focus, its text as it stands
        Refused,    // input of `refusedKind` for a window under this one, which it holds modal to
                    // itself: taken as answered and shown refused, never acted on
    };

    Kind kind = Kind::Key;
    int control = 0;
    int key = 0;
    std::string text;          // Windows-1252
    std::u32string unheld;     // characters typed that Windows-1252 cannot hold: the typing is refused
    bool replace = false;
    int button = 1;            // key::mouseLeft or key::mouseRight
    bool doubleClick = false;
    int modifiers = 0;         // key::shift, key::ctrl, key::alt held
    int row = 0;
    int column = 0;
    ListZone zone = ListZone::Row;
    int mouseX = -1, mouseY = -1;   // -1: the middle of the control
    int target = 0;
    int targetRow = 0;
    int targetColumn = 0;
    bool inside = true;
    int width = 0, height = 0;
    Kind refusedKind = Kind::Key;  // of the input a Refused one stands for
    // The front end's count of its inputs (0 when it counts none): each thread's windows tell
    // the latest one they have answered, so that the front end knows where the focus went.
    std::uint64_t number = 0;
    // Kept while the action waits or is handled: the bound on a session's input counts the
    // action until it goes (see live_user.h).
    std::shared_ptr<const void> held;
};

}  // namespace krv::ui
