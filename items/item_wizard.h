#pragma once
// The item form's entry wizard: while the "Wizard" box is ticked the form's sheet is walked
// tab by tab with Back and Next, its tabs are not chosen by hand, and OK becomes Finish,
// enabled on the last tab shown. Tabs the user may not see are stepped over. The box is kept
// for the user in KVSetup.ini of the profile folder (on when never set).
//
//     spec.parts.push_back(group(std::make_shared<ItemWizard>(*this, itemTabs, 8)));   // after the sheet
//     ItemWizard& wizard_ = group<ItemWizard>();   // a member of the form; it opens once the
//                                                  // tabs' rights are applied (in Opening)
//     wizard_.showTabOf(control);                  // OK sent the user back to a field
#include <vector>

#include "frame/form/declared_form.h"
#include "frame/form/form_group.h"
#include "platform/runtime/core/record_fields.h"

namespace krv {

class ItemWizard : public form::FormGroup {
public:
    ItemWizard(form::DeclaredForm& window, form::ControlName sheet, int tabs);
    // Keeps the box's state for the next opening.
    ~ItemWizard();
    ItemWizard(const ItemWizard&) = delete;
    ItemWizard& operator=(const ItemWizard&) = delete;

    std::vector<form::Part> parts() override;
    // Reads the box's state and applies it: the first tab shown.
    void opened() override;
    // In wizard mode, the step becomes the tab holding `control`; on a tab the user may not
    // see, the step stays as it was.
    void showTabOf(int control);
    // In wizard mode, the tab holding `control` is shown, unless the user may not see it; the
    // step, and so Back, Next and Finish, stay as they were.
    void revealTabOf(int control);
    bool on() const { return flag_ != 0; }

private:
    void apply();
    void boxTicked();
    void step(bool forward);
    void moveTo(int step);
    int tab(int position) const;
    int shownPositionOf(int control) const;  // of the tab holding it; 0 none or hidden
    bool shown(int position) const;
    int firstShown() const;
    int lastShown() const;

    form::DeclaredForm& window_;
    form::ControlName sheet_;
    int tabs_;
    Byte flag_;
    int step_ = 1;
    bool opened_ = false;
};

}  // namespace krv
