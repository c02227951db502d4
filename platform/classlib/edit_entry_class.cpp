/*
 * Makes, places and hides one edit-in-place control bound to a variable, and tells whether its
 * text counts as blank.
 */
#include "platform/classlib/edit_entry_class.h"

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/value_text.h"

namespace krv {

void EditEntryClass::Init(int column, std::shared_ptr<ui::Binding> binding, std::string picture) {
    column_ = column;
    binding_ = std::move(binding);
    picture_ = std::move(picture);
}

void EditEntryClass::CreateControl(ui::Window& window) {
    // Init must come first: column_ forms the use name, and binding_ and picture_ bind the
    // control.
    control_ = window.add(controlType(), "?EIP:" + std::to_string(column_));
    window.bind(control_, binding_, picture_);
    ui::Control& c = window.control(control_);
    c.hide = true;
    c.upper = upper;
    c.capitalise = capitalise;
    c.required = required;
    prepare(window);
}

void EditEntryClass::prepare(ui::Window&) {}

void EditEntryClass::Show(ui::Window& window, int x, int y, int width) {
    ui::Control& c = window.control(control_);
    c.x = x;
    c.y = y;
    c.width = width;
    c.hide = false;
    c.touched = false;
    window.display(control_);
}

void EditEntryClass::Hide(ui::Window& window) {
    ui::Control& c = window.control(control_);
    c.hide = true;
    c.touched = false;
}

bool EditEntryClass::isBlank(const ui::Window& window) const {
    const std::string& text = window.control(control_).text;
    // A picture whose second character is n or N is numeric: commas and spaces are dropped and a
    // zero value counts as blank, so "0.00" is blank and "1,000" is not. Any other text is blank
    // when it clips to empty.
    if (picture_.size() > 1 && (picture_[1] == 'n' || picture_[1] == 'N')) {
        std::string digits;
        for (char ch : text)
            if (ch != ',' && ch != ' ') digits += ch;
        return Decimal::fromText(digits) == Decimal();
    }
    return clip(text).empty();
}

}  // namespace krv
