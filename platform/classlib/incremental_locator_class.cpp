/*
 * Builds the locator's search text from the keys typed.
 */
#include "platform/classlib/incremental_locator_class.h"

#include "platform/runtime/ui/keys.h"

namespace krv {

bool IncrementalLocatorClass::TakeKey(int key) {
    if (key == ui::key::backspace) {
        if (text_.empty()) return false;
        text_.pop_back();
        return true;
    }
    char c = typedCharacter(key);
    // A key with no character, or a space as the first character, is refused and the text stays as
    // it was.
    if (c == 0 || (c == ' ' && text_.empty())) return false;
    text_ += c;
    return true;
}

}  // namespace krv
