// How a window turns a person's input into events, with the runtime's default actions.
#include <algorithm>
#include <cctype>
#include <vector>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/windows1252.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv::ui {

namespace {

// True for the six control types whose text a person edits; caret movement, deletion, typing, and
// selecting the whole text when the focus arrives all check it first.
bool editsText(ControlType type) {
    switch (type) {
    case ControlType::Entry: case ControlType::Text: case ControlType::RichText: case ControlType::Spin:
    case ControlType::Combo: case ControlType::DropCombo:
        return true;
    default:
        return false;
    }
}

// The character a key types, or 0.
char typedChar(int code) {
    // Ctrl or Alt makes a key a command rather than typing, so it yields nothing. Letter codes are
    // upper case, so without Shift they are shifted down to lower case. Shifted digit-row keys
    // reach the switch, match no case and yield 0. Codes 96 to 105 map in order onto '0' to '9'
    // whatever the Shift state, so 100 gives '4'.
    int base = baseKey(code);
    bool shift = (code & key::shift) != 0;
    if (code & (key::ctrl | key::alt)) return 0;
    if (base >= 'A' && base <= 'Z') return static_cast<char>(shift ? base : base - 'A' + 'a');
    if (base >= '0' && base <= '9' && !shift) return static_cast<char>(base);
    if (base >= 96 && base <= 105) return static_cast<char>('0' + base - 96);
    switch (base) {
    case key::space: return ' ';
    case 106: return '*';
    case key::keypadPlus: return '+';
    case key::keypadMinus: case 189: return '-';
    case key::keypadDecimal: case 190: return '.';
    case 111: case 191: return '/';
    case 188: return ',';
    default: return 0;
    }
}

// The letter marked with "&" in a caption, as a key's code has it (upper case); 0 when none.
char accessLetter(const std::string& caption) {
    // Stopping at i + 1 < size ignores a lone '&' at the end, and an empty or one-character
    // caption gives 0. For "Save && &Quit" the "&&" is stepped over and "&Q" yields 'Q'.
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[i + 1])));
        ++i;   // "&&" is a plain ampersand
    }
    return 0;
}

// Text that clips to nothing is blank. For a picture whose second character is 'n' or 'N', commas
// and spaces are dropped and the text is also blank when its leading number is 0, so a zero amount
// counts as blank though it is not empty. Only acceptAllFrom uses this, to hold the focus on
// required fields.
bool isBlank(const Control& c) {
    std::string text = clip(c.text);
    if (text.empty()) return true;
    if (c.picture.size() > 1 && (c.picture[1] == 'n' || c.picture[1] == 'N')) {
        std::string digits;
        for (char ch : text) {
            if (ch != ',' && ch != ' ') digits += ch;
        }
        return leadingNumber(digits) == 0;
    }
    return false;
}

// Splits on '|' and keeps each clipped, non-empty piece, so "ab|cd" gives "ab" and "cd". The loop
// runs while start <= size so the piece after a final bar is still read. An id with no usable
// piece gives an empty list, and drag then finds no match.
std::vector<std::string> signatures(const std::string& ids) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= ids.size()) {
        std::size_t bar = ids.find('|', start);
        std::string id = clip(ids.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (!id.empty()) out.push_back(id);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// Typed text that the system's code page cannot hold is refused whole, never stored with
// other characters in its place: the person is told which characters, and the control
// keeps what it had.
void refuseUnheld(std::u32string_view unheld) {
    // The singular or plural wording follows the count of refused characters; the field's text is
    // never touched here, the callers simply return afterwards.
    std::string which = (unheld.size() == 1 ? "The character " : "The characters ") + windows1252::namesOf(unheld);
    message(which + (unheld.size() == 1 ? " is" : " are") +
                " not in this system's character set (Windows-1252) and cannot be stored.|"
                "The field keeps its previous text.",
            "Characters Not Accepted", MessageIcon::Exclamation);
}

// Text longer than its field is cut at the field's width, never without a word.
void tellTooLong(std::string name, std::size_t width, std::size_t typed) {
    // Strips access-key ampersands and trailing colons and spaces, so a prompt "&Name:" reads
    // "Name". The only caller passes typed greater than width, so the subtraction cannot wrap.
    name.erase(std::remove(name.begin(), name.end(), '&'), name.end());
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    message((name.empty() ? std::string("This field") : name) + " holds at most " + std::to_string(width) +
                " characters: the " + std::to_string(typed - width) + " typed after them were not taken.",
            "Text Too Long", MessageIcon::Exclamation);
}

// The option group holding radio `number`; 0 for any other control.
int optionGroupOf(const Window& window, int number) {
    // Only a radio whose parent is an Option control belongs to a group; a radio with no parent,
    // or any other parent, gets 0 and is handled as a lone control by Tab and the arrows.
    const Control& c = window.control(number);
    if (c.type != ControlType::Radio || c.parent == 0) return 0;
    return window.control(c.parent).type == ControlType::Option ? c.parent : 0;
}

// The option group's buttons that take the focus, in order.
std::vector<int> groupButtons(const Window& window, int group) {
    // Scans every control in number order, so control number is the order the arrows cycle
    // through.
    std::vector<int> buttons;
    for (int n = 1; n <= window.controlCount(); ++n)
        if (optionGroupOf(window, n) == group && window.canFocus(n)) buttons.push_back(n);
    return buttons;
}

// Where Tab enters the option group: its selected button, or its first when none is.
int groupStop(const Window& window, int group) {
    // Gives 0 when no button of the group can take the focus.
    const std::vector<int> buttons = groupButtons(window, group);
    for (int n : buttons)
        if (window.control(n).checked) return n;
    return buttons.empty() ? 0 : buttons.front();
}

// The button key `code` selects from radio `focus`: Up and Left the one before, Down and Right
// the one after, round; 0 when the key is no arrow or the focus is on no option group.
int optionArrowTarget(const Window& window, int focus, int code) {
    // Adding size before the modulo keeps the operand non-negative, since % of a negative number
    // is negative in C++. With buttons {4, 5, 7} and focus 4, Up gives (0 - 1 + 3) % 3 = 2, so 7.
    // When the focus is not among the group's focusable buttons the focus itself comes back, which
    // defaultKeyAction treats as a key used up with nothing to do.
    const int group = focus ? optionGroupOf(window, focus) : 0;
    const int direction = code == key::down || code == key::right ? 1 : code == key::up || code == key::left ? -1 : 0;
    if (group == 0 || direction == 0) return 0;
    const std::vector<int> buttons = groupButtons(window, group);
    const auto at = std::find(buttons.begin(), buttons.end(), focus);
    if (at == buttons.end()) return focus;
    const auto size = static_cast<std::ptrdiff_t>(buttons.size());
    return buttons[static_cast<std::size_t>(((at - buttons.begin()) + direction + size) % size)];
}

}  // namespace

// Records the modifier state and the highest action number taken, counts the action as a press
// unless it is a hover, resize or refusal, and then dispatches on its kind.
void Window::handleAction(const UserAction& action) {
    Desktop& desktop = Desktop::current();
    // A key action carries its modifiers inside the key code; every other kind carries them in a
    // separate field.
    desktop.keyState = action.kind == UserAction::Kind::Key ? keyModifiers(action.key) : action.modifiers;
    // Taking the maximum keeps the count from going backwards when an action with a lower number
    // arrives late.
    desktop.inputTaken = std::max(desktop.inputTaken, action.number);
    if (action.kind != UserAction::Kind::Hover && action.kind != UserAction::Kind::Resize &&
        action.kind != UserAction::Kind::Refused)
        ++desktop.pressesTaken;
    switch (action.kind) {
    case UserAction::Kind::Key: handleKey(action.key); return;
    case UserAction::Kind::Type:
        // Refused before any focus change, so neither the focus nor the text moves.
        if (!action.unheld.empty()) {
            refuseUnheld(action.unheld);
            return;
        }
        // Typing aimed at another control first moves the focus. The callback handed to then
        // repeats the action only if the focus really landed there; if it went elsewhere (an entry
        // that passes the focus on to a list), the text goes to typeOnList instead.
        if (action.control != 0 && action.control != focus_) {
            if (!canFocus(action.control)) return;
            moveFocus(action.control);
            then([this, action] {
                if (focus_ == action.control) handleAction(action);
                else typeOnList(action);
            });
            return;
        }
        // Selecting from 1 to the full length, both 1-based and inclusive, makes typeText replace
        // the whole text.
        if (action.replace && focus_ != 0) {
            control(focus_).selStart = 1;
            control(focus_).selEnd = static_cast<int>(control(focus_).text.size());
        }
        typeText(action.text);
        return;
    case UserAction::Kind::Click: click(action); return;
    case UserAction::Kind::Drag: drag(action); return;
    case UserAction::Kind::Choose: choose(action); return;
    case UserAction::Kind::ChooseTab: chooseTab(action.control); return;
    case UserAction::Kind::Hover:
        raise(action.inside ? EventCode::MouseIn : EventCode::MouseOut, action.control);
        return;
    case UserAction::Kind::Focus:
        // Out-of-range numbers and controls that cannot take the focus are ignored silently.
        if (action.control != focus_ && action.control >= 1 && action.control <= controlCount() &&
            canFocus(action.control))
            moveFocus(action.control);
        return;
    case UserAction::Kind::Close: post(EventCode::CloseWindow); return;
    case UserAction::Kind::Refused:
        // The pointer passing over a window behind is nothing the person meant to do there.
        if (action.refusedKind != UserAction::Kind::Hover) ++desktop.inputsRefused;
        return;
    case UserAction::Kind::Resize:
        // Stores the new size before raising Resized, so handlers read the new width and height.
        width = action.width;
        height = action.height;
        raise(EventCode::Resized, 0);
        return;
    case UserAction::Kind::Scroll: {
        // Only a visible List control with a list box scrolls. The event carries the row scrolled
        // to, after the list box has been moved there.
        if (action.control < 1 || action.control > controlCount() || !isVisible(action.control)) return;
        Control& c = control(action.control);
        if (c.type != ControlType::List || !c.list) return;
        c.list->scrollTo(action.row, rowsInView(c.number));
        Event scrolled;
        scrolled.code = EventCode::Scrolled;
        scrolled.control = c.number;
        scrolled.row = action.row;
        raise(std::move(scrolled));
        return;
    }
    case UserAction::Kind::Design: {
        // Only a visible, enabled design surface takes this. Its text reaches handlers as the
        // command of an Accepted event.
        if (action.control < 1 || action.control > controlCount() || !isVisible(action.control) ||
            !isEnabled(action.control) || control(action.control).type != ControlType::DesignSurface)
            return;
        if (!action.unheld.empty()) {
            refuseUnheld(action.unheld);
            return;
        }
        Event given;
        given.code = EventCode::Accepted;
        given.control = action.control;
        given.command = action.text;
        raise(std::move(given));
        return;
    }
    }
}

// A key is alerted when either the focused control or the window lists it.
bool Window::alerted(int code) const {
    return (focus_ != 0 && control(focus_).alerts.isAlerted(code)) || alerts.isAlerted(code);
}

// An unalerted key gets its default action at once. An alerted one raises PreAlertKey with
// allowDefault_ cleared; a handler may set allowDefault_ to let the default run. Otherwise
// AlertKey is raised instead. The flag is cleared again before the default runs, so it never
// carries over to the next key.
void Window::handleKey(int code) {
    if (!alerted(code)) {
        defaultKeyAction(code);
        return;
    }
    allowDefault_ = false;
    raise(EventCode::PreAlertKey, focus_, code);
    then([this, code] {
        if (allowDefault_) {
            allowDefault_ = false;
            defaultKeyAction(code);
        } else {
            raise(EventCode::AlertKey, focus_, code);
        }
    });
}

void Window::pressKey(int code) {
    UserAction action;
    action.kind = UserAction::Kind::Key;
    action.key = code;
    input(std::move(action));
}

// An arrow inside an option group acts as a click on the neighbouring button rather than moving a
// caret or a list.
void Window::defaultKeyAction(int code) {
    if (const int button = optionArrowTarget(*this, focus_, code)) {
        if (button == focus_) return;
        UserAction chosen;
        chosen.kind = UserAction::Kind::Click;
        chosen.control = button;
        click(chosen);
        return;
    }
    // With no focus, the type counts as Prompt, so every branch below that needs a particular type
    // of control does nothing.
    Control* f = focus_ ? &control(focus_) : nullptr;
    ControlType type = f ? f->type : ControlType::Prompt;
    switch (code) {
    case key::tab: moveFocus(nextInOrder(focus_, 1)); return;
    case key::shiftTab: moveFocus(nextInOrder(focus_, -1)); return;
    case key::esc: {   // the close event tells it came from Esc
        Event close;
        close.code = EventCode::CloseWindow;
        close.key = key::esc;
        post(std::move(close));
        return;
    }
    // The focused control's help topic wins; the window's topic is used when there is none.
    case key::f1: showHelp(f && !f->helpTopic.empty() ? f->helpTopic : helpTopic); return;
    case key::enter:
        // Enter presses a focused button. In Text and RichText it does nothing, since Shift+Enter
        // breaks the line there. Anywhere else it presses the first default control that can take
        // the focus.
        if (type == ControlType::Button) {
            press(focus_);
        } else if (type != ControlType::Text && type != ControlType::RichText) {
            auto def = std::find_if(controls_.begin(), controls_.end(),
                                    [this](const Control& c) { return c.isDefault && canFocus(c.number); });
            if (def != controls_.end()) press(def->number);
        }
        return;
    case key::shiftEnter:
        if (type == ControlType::Text || type == ControlType::RichText) typeText("\r\n");
        return;
    case key::up:
    case key::down: {
        int delta = code == key::down ? 1 : -1;
        // A read-only List still moves its selection; other read-only controls keep their value.
        if (f && f->readOnly && type != ControlType::List) return;  // a read-only control keeps its value
        if (f && f->list && (type == ControlType::List || type == ControlType::DropList)) {
            ListBox& l = *f->list;
            // Rows run from 1 to rowCount, and an empty list clamps to 0. With row 1 selected, Up
            // gives 0, which clamps back to 1, so nothing changes and no event is raised.
            int row = std::clamp(l.selected + delta, l.rowCount() ? 1 : 0, static_cast<int>(l.rowCount()));
            if (row != l.selected) {
                l.selected = row;
                if (type == ControlType::DropList) {
                    // A drop list shows the chosen row's first field through its picture and is
                    // marked touched, so moving the focus away takes it back.
                    f->text = formatValue(l.field(row, 0), f->picture);
                    f->touched = true;
                }
                raise(EventCode::NewSelection, focus_);
            }
        } else if (type == ControlType::Spin) {
            f->text = spunText(f->text, f->picture, -delta * f->step, f->rangeLow, f->rangeHigh);  // Up counts up
            f->touched = true;
            raise(EventCode::NewSelection, focus_);
        }
        return;
    }
    case key::space:
        // Checks, buttons and radios are clicked through defaultClick directly, so a mouse alert
        // on them does not intercept Space. Other types break out of the switch and the space is
        // typed.
        if (type == ControlType::Check || type == ControlType::Button || type == ControlType::Radio) {
            UserAction click;
            click.kind = UserAction::Kind::Click;
            click.control = focus_;
            defaultClick(click);
            return;
        }
        break;
    case key::pageUp:
    case key::pageDown:
    case key::home:
    case key::end:
        if (f && f->list && type == ControlType::List) {
            ListBox& l = *f->list;
            // Page keys move by the rows in view. With row 3 selected and 10 rows in view, PageUp
            // gives -7, which clamps to 1.
            const int page = rowsInView(focus_);
            int row = code == key::home ? 1
                      : code == key::end ? static_cast<int>(l.rowCount())
                                         : l.selected + (code == key::pageDown ? page : -page);
            row = std::clamp(row, l.rowCount() ? 1 : 0, static_cast<int>(l.rowCount()));
            if (row != l.selected || code == key::end) {
                l.selected = row;
                raise(EventCode::NewSelection, focus_, code);   // a browse reads on to its real end
            }
            return;
        }
        // PageUp and PageDown do nothing outside a list; Home and End fall through to move an
        // editing caret.
        if (code == key::pageUp || code == key::pageDown) return;
        [[fallthrough]];
    case key::left:
    case key::right:
        if (f && editsText(type)) {
            int length = static_cast<int>(f->text.size());
            // The caret runs from 1 to length + 1, and a selStart below 1 means the end. Setting
            // selEnd to 0 drops any selection.
            int caret = f->selStart < 1 ? length + 1 : f->selStart;
            if (code == key::left) caret = std::max(1, caret - 1);
            if (code == key::right) caret = std::min(length + 1, caret + 1);
            if (code == key::home) caret = 1;
            if (code == key::end) caret = length + 1;
            f->selStart = caret;
            f->selEnd = 0;
        }
        return;
    case key::backspace:
    case key::del:
        if (f && editsText(type) && !f->readOnly) {
            int length = static_cast<int>(f->text.size());
            // When selEnd reaches the caret, the span from the caret to selEnd is erased.
            // Otherwise Backspace erases the character before the caret and Delete the one at it.
            // With "abc" and the caret at 4, Backspace erases 'c' and leaves the caret at 3.
            // Delete at 4 erases nothing because 4 is past the length.
            int caret = f->selStart < 1 ? length + 1 : f->selStart;
            int from = caret, to = caret;   // 1-based, inclusive
            if (f->selEnd >= caret) to = std::min(f->selEnd, length);
            else if (code == key::backspace) from = to = caret - 1;
            if (from >= 1 && to >= from && to <= length) {
                f->text.erase(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1));
                f->touched = true;
            }
            // Backspace at caret 1 computes from as 0; clamping keeps the caret at 1.
            from = std::max(1, from);
            f->selStart = from;
            f->selEnd = 0;
        }
        return;
    default:
        break;
    }
    // Only Alt alone, with no other modifier, tries access keys. Letter codes are upper case, as
    // accessLetter returns. An Alt key no control claims types nothing, because typedChar refuses
    // Alt.
    if (keyModifiers(code) == key::alt && pressAccessKey(static_cast<char>(baseKey(code)))) return;
    if (char c = typedChar(code)) typeText(std::string(1, c));
}

// Text typed into an entry that sent the focus on to a list when it was selected (a browse's
// locator entry) reaches the list as the keys that type it, so that its locator finds the row.
// Text that replaces the entry's own and starts with what the entry shows already adds the
// rest; other text first takes back what the entry shows, a Backspace per character.
void Window::typeOnList(const UserAction& typed) {
    // Only acts while the focus sits on a List. Each character goes through handleKey, so alerts
    // on those keys apply as if typed. If the entry shows "SMI" and "Smith" replaces it, the
    // case-insensitive match leaves "th" to send. "Jones" first sends three Backspaces, then J, O,
    // N, E, S. Letters go as upper-case codes, with Shift added for capitals; digits and spaces go
    // as their own codes; everything else is dropped.
    if (focus_ == 0 || control(focus_).type != ControlType::List) return;
    std::string text = typed.text;
    // What the entry typed into cannot hold would find nothing more on the list.
    if (int limit = pictureWidth(control(typed.control).picture); limit > 0 && static_cast<int>(text.size()) > limit)
        text.resize(static_cast<std::size_t>(limit));
    const std::string shown = clip(control(typed.control).text);
    const bool continues = text.size() >= shown.size() &&
        std::equal(shown.begin(), shown.end(), text.begin(),
                   [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) ==
                                               std::toupper(static_cast<unsigned char>(b)); });
    if (typed.replace && continues) text.erase(0, shown.size());
    else if (typed.replace) for (std::size_t i = 0; i < shown.size(); ++i) handleKey(key::backspace);
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalpha(u)) handleKey(std::toupper(u) | (std::isupper(u) ? key::shift : 0));
        else if (std::isdigit(u) || c == ' ') handleKey(u);
    }
}

// Returns false when the number is out of range, is not a visible, enabled tab, or belongs to a
// wizard sheet. Otherwise it returns true even when the tab was already selected. The sheet is
// taken back and NewSelection raised only when the selection actually changed.
bool Window::chooseTab(int number) {
    if (number < 1 || number > controlCount()) return false;
    const Control& tab = control(number);
    if (tab.type != ControlType::Tab || !isVisible(tab.number) || !isEnabled(tab.number)) return false;
    if (control(tab.parent).wizard) return false;  // the window steps through its tabs itself
    int sheet = tab.parent;
    int before = control(sheet).sheetSelected;
    selectTab(tab.number);
    if (control(sheet).sheetSelected != before) {
        takeBack(sheet);
        raise(EventCode::NewSelection, sheet);
    }
    return true;
}

// Controls are searched in stored order, and the first usable match wins. A tab that chooseTab
// refuses lets the search go on. Buttons, checks and radios are clicked through defaultClick,
// which skips mouse alerts. A Prompt ends the search either way: with the focus on the next
// focusable control after it, or with false when there is none.
bool Window::pressAccessKey(char letter) {
    for (const Control& c : controls_) {
        if (accessLetter(c.text) != letter || !isVisible(c.number) || !isEnabled(c.number)) continue;
        switch (c.type) {
        case ControlType::Tab:
            if (chooseTab(c.number)) return true;
            break;
        case ControlType::Button: case ControlType::Check: case ControlType::Radio: {
            UserAction click;
            click.kind = UserAction::Kind::Click;
            click.control = c.number;
            defaultClick(click);
            return true;
        }
        case ControlType::Prompt:   // its field is the next control that takes the focus
            for (int next = c.number + 1; next <= controlCount(); ++next) {
                if (canFocus(next)) {
                    moveFocus(next);
                    return true;
                }
            }
            return false;
        default: break;
        }
    }
    return false;
}

// from and to are 1-based and inclusive. A selection is replaced, and without one, to = from - 1
// makes this a plain insertion. With "hello", selStart 2 and selEnd 3, typing "X" gives "h" + "X"
// + "lo", that is "hXlo", with the caret at 3. A selStart outside 1 to length + 1 inserts at the
// end.
void Window::typeText(const std::string& typed) {
    if (focus_ == 0) return;
    Control& c = control(focus_);
    if (!editsText(c.type) || c.readOnly) return;
    int length = static_cast<int>(c.text.size());
    int from = c.selStart < 1 || c.selStart > length + 1 ? length + 1 : c.selStart;
    int to = c.selEnd >= from ? std::min(c.selEnd, length) : from - 1;
    std::string before = c.text.substr(0, static_cast<std::size_t>(from - 1));
    std::string after = c.text.substr(static_cast<std::size_t>(to));
    std::string inserted = typed;
    if (c.upper) {
        inserted = upper(inserted);
    } else if (c.capitalise) {
        // Each inserted character after a space or a newline is raised to upper case. The first
        // looks at the text before the insertion, and the start of the text counts as a space.
        for (std::size_t i = 0; i < inserted.size(); ++i) {
            char previous = i > 0 ? inserted[i - 1] : (before.empty() ? ' ' : before.back());
            if (previous == ' ' || previous == '\n') inserted[i] = upper(std::string(1, inserted[i]))[0];
        }
    }
    std::string text = before + inserted + after;
    // A picture width above 0 caps the whole text, not just the inserted part. The warning
    // compares the clipped length with the limit, so it reports only characters that clipping
    // would keep.
    if (int limit = pictureWidth(c.picture); limit > 0 && static_cast<int>(text.size()) > limit) {
        const std::size_t typedLength = clip(text).size();
        text.resize(static_cast<std::size_t>(limit));
        if (typedLength > text.size()) tellTooLong(promptOf(c.number), text.size(), typedLength);
    }
    c.text = text;
    // The caret goes just after the inserted text, but never past the end of what survived the
    // cut.
    c.selStart = std::min(static_cast<int>(before.size() + inserted.size()), static_cast<int>(text.size())) + 1;
    c.selEnd = 0;
    c.touched = true;
}

void Window::click(const UserAction& action) {
    int number = action.control;
    if (number < 1 || number > controlCount() || !isVisible(number) || !isEnabled(number)) return;
    Desktop& desktop = Desktop::current();
    const Control& c = control(number);
    // Negative coordinates mean the action gave none; the control's centre is used instead. For x
    // 10 and width 40, that is 30.
    desktop.mouseX = action.mouseX >= 0 ? action.mouseX : c.x + c.width / 2;
    desktop.mouseY = action.mouseY >= 0 ? action.mouseY : c.y + c.height / 2;
    // A click on a control that can take the focus first moves the focus there. The click is
    // repeated only if the focus actually arrived.
    if (canFocus(number) && focus_ != number) {
        moveFocus(number);
        then([this, action] {
            if (focus_ == action.control) click(action);
        });
        return;
    }
    if (c.list) {
        ListBox& l = *c.list;
        // A click is one event, so the down and up positions are the same; the row counts only in
        // the Row zone.
        l.mouseDownZone = l.mouseUpZone = action.zone;
        l.mouseDownRow = l.mouseUpRow = action.zone == ListZone::Row ? action.row : 0;
        l.mouseDownColumn = l.mouseUpColumn = action.column;
    }
    int button = action.button == key::mouseRight ? (action.doubleClick ? key::mouseRight2 : key::mouseRight)
                                                   : (action.doubleClick ? key::mouseLeft2 : key::mouseLeft);
    // The alert code combines the button, a double click and the modifiers. From here the alert
    // path follows handleKey's, with the same allowDefault_ handshake.
    int code = button | action.modifiers;
    if (!c.alerts.isAlerted(code) && !alerts.isAlerted(code)) {
        defaultClick(action);
        return;
    }
    allowDefault_ = false;
    raise(EventCode::PreAlertKey, number, code);
    then([this, action, code] {
        if (allowDefault_) {
            allowDefault_ = false;
            defaultClick(action);
        } else {
            raise(EventCode::AlertKey, action.control, code);
        }
    });
}

void Window::defaultClick(const UserAction& action) {
    int number = action.control;
    Control& c = control(number);
    bool left = action.button != key::mouseRight;
    switch (c.type) {
    case ControlType::Button:
        // Only a single left click presses a button; a double click does not press it again.
        if (left && !action.doubleClick) press(number);
        return;
    case ControlType::Check:
        if (!left || c.readOnly) return;
        c.checked = !c.checked;
        // The result of takeBack is not checked here: Accepted is raised whatever it returns.
        takeBack(number);
        raise(EventCode::Accepted, number);
        return;
    case ControlType::Radio:
        if (!left || c.readOnly) return;
        // Every radio sharing this one's parent is cleared except this one, so radios with parent
        // 0 all behave as one set. Only an Option parent's binding receives the value.
        for (Control& other : controls_) {
            if (other.type == ControlType::Radio && other.parent == c.parent) other.checked = other.number == number;
        }
        if (c.parent && control(c.parent).type == ControlType::Option && control(c.parent).binding) {
            control(c.parent).binding->set(c.radioValue);
        }
        raise(EventCode::Accepted, number);
        return;
    case ControlType::Tab: {
        UserAction choose;
        choose.kind = UserAction::Kind::ChooseTab;
        choose.control = number;
        // Routed through handleAction as a ChooseTab action rather than calling chooseTab
        // directly.
        handleAction(choose);
        return;
    }
    case ControlType::Region:
        if (left) raise(EventCode::Accepted, number);
        return;
    case ControlType::DropList:
    case ControlType::DropCombo:
        // Clicking a drop control anywhere but a row opens it, unless it is read-only.
        if (left && action.zone != ListZone::Row && !c.readOnly) {
            c.list->dropped = true;
            raise(EventCode::DroppingDown, number);
        }
        return;
    default:
        break;
    }
    if (!c.list || !left) return;
    ListBox& l = *c.list;
    switch (action.zone) {
    case ListZone::Header:
        if (!action.doubleClick) raise(EventCode::HeaderPressed, number);
        return;
    case ListZone::Divider:
        if (action.doubleClick) raise(EventCode::DividerDoubleClicked, number);
        return;
    case ListZone::Row:
        // Rows out of range are ignored. A double click raises NewSelection and then Accepted.
        if (action.row < 1 || action.row > static_cast<int>(l.rowCount())) return;
        l.selected = action.row;
        raise(EventCode::NewSelection, number);
        if (action.doubleClick) raise(EventCode::Accepted, number);
        return;
    case ListZone::Nowhere:
        return;
    }
}

// Takes a row chosen from an open list. It sets the focus directly, without a Selected event, and
// raises no events if takeBack refuses the value.
void Window::choose(const UserAction& action) {
    Control& c = control(action.control);
    if (!c.list || action.row < 1 || action.row > static_cast<int>(c.list->rowCount()) || !isEnabled(c.number) ||
        c.readOnly)
        return;
    c.list->selected = action.row;
    c.list->dropped = false;
    c.text = formatValue(c.list->field(action.row, 0), c.picture);
    focus_ = c.number;
    if (!takeBack(c.number)) return;
    raise(EventCode::NewSelection, c.number);
    raise(EventCode::Accepted, c.number);
}

void Window::drag(const UserAction& action) {
    Control& source = control(action.control);
    Control& target = control(action.target);
    if (!isVisible(source.number) || !isVisible(target.number) || !isEnabled(target.number)) return;
    std::string matched;
    // Takes the first offered signature, in the source's order, that matches any accepted one,
    // ignoring case. So "A|B" against "b|a" gives "A".
    for (const std::string& offered : signatures(source.dragId)) {
        for (const std::string& accepted : signatures(target.dropId)) {
            if (compareClippedNoCase(offered, accepted) == 0 && matched.empty()) matched = offered;
        }
    }
    if (matched.empty()) return;
    if (source.list && action.row >= 1 && action.row <= static_cast<int>(source.list->rowCount()) &&
        source.list->selected != action.row) {
        source.list->selected = action.row;
        raise(EventCode::NewSelection, source.number);
    }
    if (target.list) {
        target.list->mouseUpRow = action.targetRow;
        target.list->mouseUpColumn = action.targetColumn;
        // A target row of 0 or below records the drop as landing on no row.
        target.list->mouseUpZone = action.targetRow > 0 ? ListZone::Row : ListZone::Nowhere;
    }
    Event event;
    event.modifiers = action.modifiers;
    event.source = source.number;
    event.target = target.number;
    event.dragId = matched;
    event.row = action.targetRow;
    event.column = action.targetColumn;
    // Over a target that accepts it, the drag shows the target's drop cursor until the drop.
    const std::string before = Desktop::current().cursor;
    if (!target.dropCursor.empty()) setCursor(target.dropCursor);
    // Dragging and Drag go to the source and Drop to the target, in that order, all sharing one
    // event. The cursor restore is queued before Drop is raised.
    for (EventCode code : {EventCode::Dragging, EventCode::Drag, EventCode::Drop}) {
        event.code = code;
        event.control = code == EventCode::Drop ? target.number : source.number;
        if (code == EventCode::Drop && !target.dropCursor.empty()) then([before] { setCursor(before); });
        raise(event);
    }
}

// When another control holds unsaved changes, it is taken back and accepted first. The button is
// accepted later only if no handler called select in between, since select bumps selections_. A
// refused takeBack leaves the button unpressed.
void Window::press(int button) {
    if (!canFocus(button)) return;
    if (focus_ != 0 && focus_ != button && control(focus_).touched) {
        int from = focus_;
        if (!takeBack(from)) return;
        raise(EventCode::Accepted, from);
        unsigned seen = selections_;
        then([this, seen, button] {
            if (seen == selections_) raise(EventCode::Accepted, button);
        });
        return;
    }
    raise(EventCode::Accepted, button);
}

// An option group is one Tab stop, as on the desktop: Tab and Shift+Tab enter it at its
// selected button and leave it for the control after it. A control marked to be skipped (a
// lookup button, which its entry's key presses) is no Tab stop: what is typed after Tab goes to
// the next entry.
int Window::nextInOrder(int from, int direction) const {
    const int count = controlCount();
    const int leaving = from >= 1 && from <= count ? optionGroupOf(*this, from) : 0;
    int position = from;
    for (int i = 0; i < count; ++i) {
        position += direction;
        if (position > count) position = 1;
        if (position < 1) position = count;
        if (!canFocus(position) || control(position).skip) continue;
        if (const int group = optionGroupOf(*this, position);
            group && (group == leaving || position != groupStop(*this, group)))
            continue;
        return position;
    }
    return 0;
}

// A target of 0, as nextInOrder gives when nothing qualifies, is ignored. The deferred move runs
// only if no select came in between and the target can still take the focus.
void Window::moveFocus(int target) {
    if (target == 0) return;
    if (focus_ != 0 && focus_ != target && control(focus_).touched) {
        int from = focus_;
        if (!takeBack(from)) return;
        raise(EventCode::Accepted, from);
        unsigned seen = selections_;
        then([this, seen, target] {
            if (seen == selections_ && canFocus(target)) setFocus(target);
        });
        return;
    }
    setFocus(target);
}

// Arriving at an editing control selects its whole text, so the next typing replaces it; empty
// text gives selEnd 0, which means no selection. The control left behind is not taken back here.
void Window::setFocus(int target) {
    focus_ = target;
    Control& c = control(target);
    if (editsText(c.type)) {
        c.selStart = 1;
        c.selEnd = static_cast<int>(c.text.size());
    }
    raise(EventCode::Selected, target);
}

// Number 0 validates the whole window. Any other number bumps selections_, which cancels every
// deferred press, focus move and acceptAll step that is waiting.
void Window::select(int number) {
    if (number == 0) {
        acceptAll();
        return;
    }
    if (number < 1 || number > controlCount()) return;
    ++selections_;
    showTabsOf(number);
    if (canFocus(number)) setFocus(number);
}

// Walks from the control up through its parents to the top, collecting the tabs on the way. It
// gives up without a change when any of them is hidden or disabled. Tabs are then chosen outermost
// first, and a refusal stops the rest.
void Window::showTabsOf(int number) {
    std::vector<int> tabs;
    for (int c = number; c != 0; c = control(c).parent) {
        const Control& container = control(c);
        if (container.hide || container.disable) return;
        if (container.type == ControlType::Tab) tabs.push_back(c);
    }
    for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
        const Control& sheet = control(control(*tab).parent);
        if (sheetTab(sheet.number, sheet.sheetSelected) != *tab && !chooseTab(*tab)) return;
    }
}

// Validation starts at control 1 through then, rather than straight away.
void Window::acceptAll() {
    acceptAll_ = 1;
    then([this] { acceptAllFrom(1); });
}

void Window::stopAcceptAll() { acceptAll_ = 0; }

// Controls are checked one at a time, and each Accepted is followed by a then step that carries on
// at the next number. A required control left blank gets the focus and ends the run. A refused
// takeBack sets focus_ directly, with no Selected event. A select call from any handler ends it
// too. Radios are skipped. Reaching the end raises Completed with control 0.
void Window::acceptAllFrom(int first) {
    for (int number = first; number <= controlCount(); ++number) {
        const Control& c = control(number);
        if (!takesInput(c.type) || c.type == ControlType::Radio || !isVisible(number) || !isEnabled(number)) continue;
        if (c.required && isBlank(c)) {
            stopAcceptAll();
            ++selections_;
            setFocus(number);
            return;
        }
        if (!takeBack(number)) {
            stopAcceptAll();
            focus_ = number;
            return;
        }
        raise(EventCode::Accepted, number);
        unsigned seen = selections_;
        then([this, seen, number] {
            if (seen != selections_) {
                stopAcceptAll();
                return;
            }
            acceptAllFrom(number + 1);
        });
        return;
    }
    stopAcceptAll();
    raise(EventCode::Completed, 0);
}

}  // namespace krv::ui
