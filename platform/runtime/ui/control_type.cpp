/*
 * Classifies control type codes for focus, input, rows and containment. takesInput is derived from
 * takesFocus, so adding a type to takesFocus also makes it take input unless it is a Button.
 */
#include "platform/runtime/ui/control_type.h"

namespace krv::ui {

bool takesFocus(ControlType type) {
    switch (type) {
    case ControlType::Entry: case ControlType::Button: case ControlType::Check:
    case ControlType::List: case ControlType::Combo: case ControlType::Spin:
    case ControlType::Text: case ControlType::Radio: case ControlType::DropList:
    case ControlType::DropCombo: case ControlType::RichText:
        return true;
    // Every other type, including String, Prompt, Image and the containers, never gets the focus.
    default:
        return false;
    }
}

bool takesInput(ControlType type) {
    return takesFocus(type) && type != ControlType::Button;
}

bool hasRows(ControlType type) {
    return type == ControlType::List || type == ControlType::Combo || type == ControlType::DropList ||
           type == ControlType::DropCombo;
}

bool isContainer(ControlType type) {
    return type == ControlType::Group || type == ControlType::Option || type == ControlType::Sheet ||
           type == ControlType::Tab;
}

}  // namespace krv::ui
