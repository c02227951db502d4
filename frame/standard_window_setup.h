#pragma once
// What every window procedure wires up alike: the window opens at the host's start position
// (unless it is a small dialog that keeps its own), is moved onto the visible desktop when
// it opens, shows the user's font (the library's AnyFont settings), takes the help topic of
// its page, and checks spelling on F7.
//
//     StandardWindowSetup standard(window, {.helpKeyword = "BrowseINLoc",
//                                           .helpPage = "html/IN_Locations.htm",
//                                           .spellProcedureNumber = 12});
//     manager.addItem(standard);    // after window.open(): standard.Open()
#include <string>

#include "frame/procedure_spell_checker.h"
#include "platform/classlib/window_component.h"
#include "platform/kits/help/html_help.h"

namespace krv::ui {
class Window;
}

namespace krv {

struct WindowSetupOptions {
    bool atStartPosition = true;     // STARTX, STARTY
    std::string helpKeyword;         // as a rule the procedure's name
    std::string helpPage;            // "html/IN_Locations.htm"; blank: the keyword stays the topic
    long spellProcedureNumber = 0;
};

class StandardWindowSetup : public WindowComponent {
public:
    // Places the window, gives it and the controls it has by now the user's font, sets its
    // help up and alerts F7 on it.
    StandardWindowSetup(ui::Window& window, WindowSetupOptions options);
    // Sets the spell checker up; called when the window has opened.
    void Open();

    Level TakeEvent() override;
    void Kill() override;

    ProcedureSpellChecker& spellChecker() { return spell_; }
    tagHTMLHelp& help() { return help_; }

private:
    ui::Window& window_;
    WindowSetupOptions options_;
    ProcedureSpellChecker spell_;
    tagHTMLHelp help_;
    bool killed_ = false;
};

}  // namespace krv
