#pragma once
// The item form's entry wizard: while the "Wizard" box is ticked the form's sheet is walked
// tab by tab with Back and Next, its tabs are not chosen by hand, and OK becomes Finish,
// enabled on the last tab shown. Tabs the user may not see are stepped over. The box is kept
// for the user in KVSetup.ini of the profile folder (on when never set).
//
//     ItemWizard wizard(window, "?CURRENTTAB", 8);
//     spec.parts += wizard.parts();        // after the sheet
//     wizard.opening();                    // once the tabs' rights are applied
//     wizard.takeAccepted(control);        // the box, Back and Next
//     wizard.showTabOf(control);           // OK sent the user back to a field
#include <string>
#include <vector>

#include "frame/form/declared_form.h"
#include "platform/runtime/core/record_fields.h"

namespace krv {

class ItemWizard {
public:
    ItemWizard(form::DeclaredForm& window, std::string sheet, int tabs);
    // Keeps the box's state for the next opening.
    ~ItemWizard();
    ItemWizard(const ItemWizard&) = delete;
    ItemWizard& operator=(const ItemWizard&) = delete;

    std::vector<form::Part> parts();
    // Reads the box's state and applies it: the first tab shown.
    void opening();
    // The box, Back or Next; true when `control` was one of them.
    bool takeAccepted(int control);
    // In wizard mode, the step becomes the tab holding `control`.
    void showTabOf(int control);
    bool on() const { return flag_ != 0; }

private:
    void apply();
    void moveTo(int step);
    int tab(int position) const;
    bool shown(int position) const;
    int firstShown() const;
    int lastShown() const;

    form::DeclaredForm& window_;
    std::string sheet_;
    int tabs_;
    Byte flag_;
    int step_ = 1;
    bool opened_ = false;
};

}  // namespace krv
