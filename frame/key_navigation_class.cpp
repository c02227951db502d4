/*
 * Turns Enter and the arrow keys into Tab and Shift+Tab presses between a window's controls. Init
 * alerts, on each control not in EXCLUDEDCONTROL, the keys that suit its type, then sets INITED.
 * TakeEvent answers those alert events by pressing Tab, Shift+Tab or the Shift+Enter sequence
 * through SendKey. Controls must be excluded before Init, since Init alerts each control only
 * once.
 */
#include "frame/key_navigation_class.h"

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/event.h"
#include "platform/runtime/ui/keys.h"
#include "platform/runtime/ui/window.h"

namespace krv {
namespace {

using ui::ControlType;
namespace key = ui::key;

struct Slot {
    int key;
    int position;
};

// The property counts as set when its clipped text is neither empty nor "0".
bool navigatesText(const ui::Window& window, int control) {
    std::string value = clip(window.property(control, navigateTextProperty));
    return !value.empty() && value != "0";
}

}  // namespace

KeyNavigationClass::KeyNavigationClass()
    : EXCLUDEDCONTROL(std::make_unique<BasicQueue<ExcludedControlRow>>()),
      NEXTTABSTOPCONTROLQ(std::make_unique<BasicQueue<NextTabStopRow>>()) {}

KeyNavigationClass::~KeyNavigationClass() {
    // Both queues are freed before the unique_ptrs destroy them.
    EXCLUDEDCONTROL->free();
    NEXTTABSTOPCONTROLQ->free();
}

bool KeyNavigationClass::excluded(int control) {
    for (const ExcludedControlRow& row : EXCLUDEDCONTROL->rows()) {
        if (row.CONTROL == control) return true;
    }
    return false;
}

void KeyNavigationClass::AddExcludedControl(int control) {
    // Adding the same control twice keeps one row; the number is stored as 16-bit.
    if (excluded(control)) return;
    EXCLUDEDCONTROL->buffer().CONTROL = static_cast<std::int16_t>(control);
    EXCLUDEDCONTROL->add();
}

void KeyNavigationClass::Init(ui::Window& window, int flag) {
    window_ = &window;
    // Controls are numbered from 1 to controlCount.
    for (int number = 1; number <= window.controlCount(); ++number) {
        if (excluded(number)) continue;
        ui::Control& control = window.control(number);
        std::vector<Slot> slots;
        switch (control.type) {
        // Each slot pairs a key with the number passed as the second argument of alerts.alert.
        case ControlType::Entry: slots = {{key::down, 253}, {key::enter, 254}, {key::up, 255}}; break;
        case ControlType::Button:
            slots = {{key::up, 252}, {key::down, 253}, {key::right, 254}, {key::left, 255}};
            break;
        case ControlType::Check:
            slots = {{key::enter, 251}, {key::up, 252}, {key::down, 253}, {key::right, 254}, {key::left, 255}};
            break;
        case ControlType::Radio: slots = {{key::enter, 251}}; break;
        case ControlType::List:
        case ControlType::DropList:
            slots = {{key::enter, 253}};
            // Only with flag 0 do Left and Right also move out of lists and drop lists.
            if (flag == 0) slots.insert(slots.end(), {{key::right, 254}, {key::left, 255}});
            break;
        case ControlType::Combo:
        case ControlType::DropCombo: slots = {{key::enter, 255}}; break;
        case ControlType::Spin: slots = {{key::enter, 254}}; break;
        case ControlType::Text:
        case ControlType::RichText:
            slots = {{key::enter, 254}};
            // Enter is always alerted on text controls; Up and Down are alerted only when
            // navigateTextProperty is set on the control.
            if (navigatesText(window, number)) slots.insert(slots.end(), {{key::down, 253}, {key::up, 255}});
            break;
        default: break;
        }
        for (const Slot& slot : slots) control.alerts.alert(slot.key, slot.position);
    }
    INITED = 1;
}

std::uint8_t KeyNavigationClass::TakeEvent() {
    // Before Init, or with no window, every event is left to the caller.
    if (!INITED || !window_) return 0;
    const ui::Event& event = window_->event();
    // Only alert-key events on a real control that is not excluded are handled.
    if (event.control == 0 || event.code != ui::EventCode::AlertKey || excluded(event.control)) return 0;
    ControlType type = window_->control(event.control).type;
    switch (event.key) {
    case key::enter:
        if (type == ControlType::Text) {
            // A text control with navigation gets Tab and then Shift+Enter and Shift; without
            // navigation, Enter becomes only Shift+Enter and Shift.
            if (navigatesText(*window_, event.control)) SendKey(key::tab);
            SendKey(key::shiftEnter);
            SendKey(key::shiftAlone);
        } else if (type == ControlType::RichText) {
            SendKey(key::shiftEnter);
            SendKey(key::shiftAlone);
        } else {
            SendKey(key::tab);
        }
        return 1;
    case key::up:
    // Up and Left move back as Shift+Tab; Down and Right move forward as Tab.
    case key::left: SendKey(key::shiftTab); return 1;
    case key::down:
    case key::right: SendKey(key::tab); return 1;
    // Any other key returns 0 so the caller handles it.
    default: return 0;
    }
}

// Shift+Tab is sent as the keyboard's own Shift down, Tab down, Tab up, Shift up; the window
// receives those four as one Shift+Tab keystroke, the same as any other key pressed here.
void KeyNavigationClass::SendKey(int key) {
    // Does nothing until Init has stored a window.
    if (window_) window_->pressKey(key);
}

}  // namespace krv
