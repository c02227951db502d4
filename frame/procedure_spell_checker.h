#pragma once
// A window's spell checker: F7 checks the control that has the focus. Each misspelt word is
// offered in a popup (the word, its suggestions, Ignore, Add to Dictionary); a chosen
// suggestion replaces the word. A check that runs to its end says so.
#include "platform/kits/spell/spell_checker.h"

namespace krv::ui {
class Window;
}

namespace krv {

class ProcedureSpellChecker {
public:
    // Sets the checker up for the window procedure numbered `procedureNumber`; a failure
    // (no dictionary) is shown under the checker's error title.
    void Init(long procedureNumber);
    void Kill();
    // Checks the focused control of `window`.
    void CheckFocused(ui::Window& window);

    SpellChecker& checker() { return checker_; }

private:
    SpellChecker checker_;
    bool ready_ = false;
};

}  // namespace krv
