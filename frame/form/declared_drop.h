#pragma once
// A drop list over a file (DropListPart::over in form_declaration.h) as the window runs it:
// the class library's file combo over a view of the file in the declared order and ranges,
// offering typed values to the window's update procedure when one is declared.
#include "frame/form/form_declaration.h"
#include "platform/classlib/file_drop_combo_class.h"
#include "platform/classlib/view_manager.h"
#include "platform/classlib/window_manager.h"

namespace krv::form {

class DropRuntime {
public:
    // `part` declares a source and outlives the runtime.
    DropRuntime(const DropListPart& part, int control);

    // Wires the drop into `manager`; its rows are read when the window opens.
    void Init(WindowManager& manager);

private:
    const DropListPart& part_;
    int control_;
    ViewManager view_;
    FileDropComboClass drop_;
};

}  // namespace krv::form
