#pragma once
// An in-place editor of a browse's list: an entry laid over one cell of the row being
// edited, bound to the record field the column shows. The edit-in-place manager
// (browse_eip_manager.h) makes its control, shows it over the row and moves between them.
//
//     EditEntryClass binId;
//     binId.Init(1, INBN.BinID, "@s10");
//     binId.required = true;
//     eip.AddEditor(binId);
#include <memory>
#include <string>

#include "platform/runtime/ui/binding.h"
#include "platform/runtime/ui/control_type.h"
#include "platform/runtime/ui/window.h"

namespace krv {

class EditEntryClass {
public:
    virtual ~EditEntryClass() = default;

    // Edits list column `column` (1-based) through `variable`, shown with `picture`.
    template <class V>
    void Init(int column, V& variable, std::string picture = {}) {
        Init(column, ui::bindVariable(variable), std::move(picture));
    }
    virtual void Init(int column, std::shared_ptr<ui::Binding> binding, std::string picture);

    // Adds the editor's control to the window, hidden, under the use name "?EIP:" + column.
    virtual void CreateControl(ui::Window& window);
    // Shows the control over the cell at (x, y) of `width`, with the variable's value.
    virtual void Show(ui::Window& window, int x, int y, int width);
    virtual void Hide(ui::Window& window);

    int column() const { return column_; }
    int control() const { return control_; }
    // Blank and required: the row cannot be written.
    bool isBlank(const ui::Window& window) const;

    bool required = false;
    bool upper = false;
    bool capitalise = false;

protected:
    virtual ui::ControlType controlType() const { return ui::ControlType::Entry; }
    // Set-up of a new control beyond binding and picture.
    virtual void prepare(ui::Window& window);

private:
    int column_ = 0;
    int control_ = 0;
    std::shared_ptr<ui::Binding> binding_;
    std::string picture_;
};

}  // namespace krv
