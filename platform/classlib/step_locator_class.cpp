/*
 * Turns a key pressed on a list into one character to search for. TakeKey keeps only the latest
 * character, replacing any earlier one, and Reset and setField empty it.
 */
#include "platform/classlib/step_locator_class.h"

#include "platform/runtime/ui/keys.h"

namespace krv {

void StepLocatorClass::Init(std::string_view field, int control) {
    field_ = std::string(field);
    control_ = control;
    text_.clear();
}

void StepLocatorClass::setField(std::string_view field) {
    field_ = std::string(field);
    Reset();
}

bool StepLocatorClass::TakeKey(int key) {
    char c = typedCharacter(key);
    // Space is a typed character but is never taken, so TakeKey returns false for it just as for
    // keys that type none.
    if (c == 0 || c == ' ') return false;
    text_ = std::string(1, c);
    return true;
}

void StepLocatorClass::Reset() { text_.clear(); }

bool StepLocatorClass::cut(std::size_t most) {
    if (text_.size() <= most) return false;
    text_.resize(most);
    return true;
}

char StepLocatorClass::typedCharacter(int key) {
    // A key held with Ctrl or Alt types nothing. Letters come out lower case unless Shift is held,
    // and shifted digit keys type nothing.
    if (key & (ui::key::ctrl | ui::key::alt)) return 0;
    const bool shift = (key & ui::key::shift) != 0;
    const int base = ui::baseKey(key);
    if (base >= 'A' && base <= 'Z') return static_cast<char>(shift ? base : base - 'A' + 'a');
    if (base >= '0' && base <= '9' && !shift) return static_cast<char>(base);
    if (base >= 96 && base <= 105) return static_cast<char>('0' + base - 96);   // keypad digits
    switch (base) {
    case ui::key::space: return ' ';
    case ui::key::keypadMinus: case 189: return '-';
    case 110: case 190: return '.';
    default: return 0;
    }
}

}  // namespace krv
