#pragma once
// A part of a window that lives in its own file (an item's notes, its photograph, a ticket's
// distribution group): the controls it declares among the window's, and what it does when
// the window opens, when a control is accepted, on any other event, and once the window's
// record is saved. The window declares the group where its controls go; DeclaredForm builds
// them there and hands the group its events before the window's own hooks see them.
//
//     spec.parts.push_back(form::group(std::make_shared<ItemNotes>(*this)));   // in the declaration
//     ItemNotes& notes_ = group<ItemNotes>();                                   // a member of the window
//
// The group is made with the declaration, so that it exists before the window's parts are
// built; the window's member refers to it once the window is made.
#include <vector>

#include "frame/form/form_declaration.h"
#include "platform/runtime/ui/event.h"

namespace krv::form {

class FormGroup {
public:
    virtual ~FormGroup() = default;
    // The group's controls, built in the window where the group is declared.
    virtual std::vector<Part> parts() = 0;
    // The window's files are open and its record is read: the window shows next.
    virtual void opened() {}
    // The control `control` was accepted; true when it was the group's and the group took it.
    virtual bool accepted(int control) { return (void)control, false; }
    // Any event of the window, first; true when the group took it.
    virtual bool event(const ui::Event& event) { return (void)event, false; }
    // The window's record has been written.
    virtual void saved() {}
};

}  // namespace krv::form
