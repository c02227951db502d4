/*
 * Lets the user choose one of three letter-case modes for each registered text entry, from a popup
 * opened by Ctrl+click. add records the control and its store key and alerts Ctrl+click on it.
 * TakeEvent matches that alert to a registered field and calls offer. offer builds the menu, shows
 * it at the mouse, applies the choice to the control's upper and capitalise flags and stores it.
 * applyStored applies the stored modes again and needs the window's controls to exist.
 */
#include "frame/letter_case_popup.h"

#include <array>

#include "frame/sibling_calls.h"
#include "platform/classlib/levels.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv {
namespace {

struct Choice {
    std::string_view letterCase;
    std::string_view label;
};

// The popup's result, 1 to 3, indexes this array, so the order here is the menu's order.
constexpr std::array<Choice, 3> choices{{
    {LetterCase::small, "small text"},
    {LetterCase::capitalized, "Capitalized Text"},
    {LetterCase::allCaps, "ALL CAPS"},
}};

constexpr char bullet = '\x95';

}  // namespace

void LetterCasePopup::add(int control, std::string fieldKey) {
    fields_.push_back({control, std::move(fieldKey)});
    window_.control(control).alerts.alert(ui::key::ctrlMouseLeft);
}

void LetterCasePopup::applyStored() {
    for (const Field& field : fields_) apply(field.control, storedLetterCase(field.key));
}

void LetterCasePopup::apply(int control, std::string_view letterCase) {
    ui::Control& c = window_.control(control);
    // Small clears both flags, and the other two modes each set their own flag; an empty or
    // unknown value changes nothing.
    if (letterCase == LetterCase::small) {
        c.upper = false;
        c.capitalise = false;
    } else if (letterCase == LetterCase::capitalized) {
        c.capitalise = true;
    } else if (letterCase == LetterCase::allCaps) {
        c.upper = true;
    }
}

std::string LetterCasePopup::currentCase(int control, std::string_view fieldKey) const {
    std::string stored = storedLetterCase(fieldKey);
    if (!stored.empty()) return stored;
    const ui::Control& c = window_.control(control);
    // With nothing stored, upper takes priority over capitalise, so a control with both flags set
    // reports allCaps.
    return std::string(c.upper ? LetterCase::allCaps : c.capitalise ? LetterCase::capitalized : LetterCase::small);
}

Level LetterCasePopup::TakeEvent() {
    const ui::Event& event = window_.event();
    if (event.code != ui::EventCode::AlertKey || event.key != ui::key::ctrlMouseLeft) return Level::Benign;
    for (const Field& field : fields_) {
        if (field.control == event.control) {
            offer(field);
            return Level::Notify;
        }
    }
    return Level::Benign;
}

void LetterCasePopup::offer(const Field& field) {
    std::string current = currentCase(field.control, field.key);
    std::string menu;   // the popup's own text, nothing shared
    for (const Choice& choice : choices) {
        if (!menu.empty()) menu += '|';
        // The current mode is prefixed with the bullet and a space, and each other mode with three
        // spaces; for example, with "CAP" current, only the middle entry carries the bullet.
        menu += choice.letterCase == current ? std::string{bullet, ' '} : std::string("   ");
        menu += choice.label;
    }
    const ui::Desktop& desktop = ui::Desktop::current();
    int chosen = ui::popup(menu, desktop.mouseX, desktop.mouseY);
    // Any result outside 1..3, such as a dismissed popup, leaves both the control and the store
    // unchanged.
    if (chosen < 1 || chosen > static_cast<int>(choices.size())) return;
    std::string_view letterCase = choices[static_cast<std::size_t>(chosen - 1)].letterCase;
    apply(field.control, letterCase);
    // The store is written only when the choice differs from the current case.
    if (letterCase != current) storeLetterCase(letterCase, field.key);
}

}  // namespace krv
