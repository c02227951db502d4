#pragma once
// An in-place editor that offers its values in a drop-down list: the items are given as
// one text ("Warehouse|Truck") and the chosen one goes into the variable; the list is laid
// out by `format` when one is given.
#include <string>

#include "platform/classlib/edit_entry_class.h"

namespace krv {

class EditDropListClass : public EditEntryClass {
public:
    std::string items;   // "One|Two|Three"
    std::string format;  // "40L(2)|M"; blank: one plain column

protected:
    ui::ControlType controlType() const override { return ui::ControlType::DropList; }
    void prepare(ui::Window& window) override;
};

}  // namespace krv
