#pragma once
// The letter case of text entries: Ctrl+click on an entry offers "small text",
// "Capitalized Text" and "ALL CAPS"; the choice is kept per field with the suite's
// letter-case store and applied again whenever the form opens.
//
//     LetterCasePopup letterCase(window);
//     letterCase.add(window.number("?INT:Description"), "INT:Description");
//     manager.addItem(letterCase);   // after window.open(): letterCase.applyStored()
#include <string>
#include <string_view>
#include <vector>

#include "platform/classlib/window_component.h"

namespace krv::ui {
class Window;
}

namespace krv {

namespace LetterCase {
inline constexpr std::string_view small = "DEF";
inline constexpr std::string_view capitalized = "CAP";
inline constexpr std::string_view allCaps = "UPR";
}  // namespace LetterCase

class LetterCasePopup : public WindowComponent {
public:
    explicit LetterCasePopup(ui::Window& window) : window_(window) {}

    // Offers the popup on `control`, whose case is kept under `fieldKey`.
    void add(int control, std::string fieldKey);
    // Applies each field's stored case to its control.
    void applyStored();
    // The case a field has now: the stored one, else the control's own mode.
    std::string currentCase(int control, std::string_view fieldKey) const;

    Level TakeEvent() override;

private:
    struct Field {
        int control;
        std::string key;
    };
    void apply(int control, std::string_view letterCase);
    void offer(const Field& field);

    ui::Window& window_;
    std::vector<Field> fields_;
};

}  // namespace krv
