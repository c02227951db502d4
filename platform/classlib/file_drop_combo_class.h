#pragma once
// A combo filled from a view: a person picks an item or types a value of their own, which
// the combo's variable keeps. With an update procedure (askProcedure, a numbered procedure
// of the window manager) a typed value that is not an item is offered to it as a new
// record (the blanked buffer of the items' file holding the value in the shown field), and
// the items are read again when it completes. The accept-all pass of a form's OK offers
// nothing: a value kept from before is saved as it stands.
#include "platform/classlib/file_drop_class.h"

namespace krv {

class FileDropComboClass : public FileDropClass {
public:
    Level TakeEvent() override;
};

}  // namespace krv
