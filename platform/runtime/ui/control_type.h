#pragma once
// Control type codes, as the module reads them from the runtime.
namespace krv::ui {

enum class ControlType : int {
    String = 1,  // display-only text bound to a variable
    Prompt = 2,  // a label
    Group = 3,   // frame around other controls; hides and disables them with it
    Option = 4,  // radio group bound to one variable
    Sheet = 5,   // holds tabs
    Tab = 6,     // one page of a sheet
    Image = 7,
    Entry = 8,
    Button = 9,
    Region = 10,
    Progress = 11,
    Check = 12,
    Box = 13,
    List = 14,
    Combo = 15,
    Spin = 16,
    Text = 17,  // multi-line text
    Line = 18,
    Panel = 19,
    Radio = 21,
    DropList = 33,
    DropCombo = 34,
    RichText = 40,
    DesignSurface = 60,  // a report being designed; its text carries the design to the page and back
};

// Controls a person can put the focus on (and that Tab visits).
bool takesFocus(ControlType type);
// Controls whose contents are taken into a variable and accepted.
bool takesInput(ControlType type);
// Controls that show rows of a list (list boxes and the lists behind drop and combo boxes).
bool hasRows(ControlType type);
// Controls that contain others.
bool isContainer(ControlType type);

}  // namespace krv::ui
