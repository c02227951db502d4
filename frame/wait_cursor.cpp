/*
 * Shows the wait cursor while it lives, only when the thread's desktop has an attachment; the
 * destructor resets it only then.
 */
#include "frame/wait_cursor.h"

#include "platform/runtime/ui/desktop.h"

namespace krv {

WaitCursor::WaitCursor() : shown_(ui::Desktop::current().attached() != nullptr) {
    if (shown_) ui::setCursor("Wait");
}

WaitCursor::~WaitCursor() {
    if (shown_) ui::setCursor("");
}

}  // namespace krv
