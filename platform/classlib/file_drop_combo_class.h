#pragma once
// A combo filled from a view: a person picks an item or types a value of their own, which
// the combo's variable keeps. With an update procedure (askProcedure, a numbered procedure
// of the window manager) a typed value that is not an item is offered to it as a new
// record (the blanked buffer of the items' file holding the value in the shown field), and
// the items are read again when it completes; when it is cancelled the combo takes back the
// value it had when it got the focus, and keeps the focus. The accept-all pass of a form's OK offers
// nothing: a value kept from before is saved as it stands. F2 on the combo opens the update
// procedure for the item the combo shows, which then shows that item as it was changed (or,
// for a value that is not an item, offers it as a new one).
#include <string>

#include "platform/classlib/file_drop_class.h"

namespace krv {

class FileDropComboClass : public FileDropClass {
public:
    void Init(int control, ViewManager& view, std::string_view displayField, WindowManager& manager) override;
    Level TakeEvent() override;

private:
    void editShownItem();

    std::string kept_;  // the combo's value when it got the focus, or as last accepted
};

}  // namespace krv
