#pragma once
// The editor of a declared edit-in-place list: one entry (or drop list) per column that shows
// a field of the list's file, with the column's editor settings, laid over the row being edited; each row is written through the list's
// relation manager as soon as it is saved. Enter and Tab save and stay in editing, the
// arrows save and go on in the same column of the next row, and a delete always asks first.
// A new row takes the values of the list's ranges; the text of the editor an edit ends in
// goes to the form's auto-entry object under "EIP:PRE:Name".
//
// A window with rules of its own derives from it and overrides the engine's hooks (Edit,
// BeforeAction, Delete), calling these first.
#include <functional>
#include <memory>
#include <vector>

#include "frame/form/form_declaration.h"
#include "platform/classlib/browse_eip_manager.h"
#include "platform/classlib/edit_entry_class.h"
#include "platform/kits/autoentry/easy_auto_entry.h"

namespace krv::ui {
class Window;
}

namespace krv::form {

class ListEditor : public BrowseEIPManager {
public:
    ListEditor();
    ~ListEditor() override;

    // The list's columns over the list file's `buffer`; `primeRow` puts the ranges' values
    // into a new row.
    void declare(const std::vector<Column>& columns, std::uint8_t* buffer, EasyAutoEntryClass& autoEntry,
                 std::function<void()> primeRow);
    // Makes the editors and sets the keys.
    void Init(BrowseClass& browse, RelationManager& relation) override;
    // The editors' controls, which keep their own keys.
    std::vector<int> editorControls() const;
    // The auto-entry names of the editors.
    std::vector<std::string> autoEntryNames() const;

    bool viewOnly = false;   // the form only shows its record

    // Nothing is edited or deleted while the form only shows its record or the list is hidden.
    Level Edit(bool insert, int column = 1) override;
    Level PrimeRecord() override;
    void BeforeAction(int action) override;
    Level Delete() override;

protected:
    BrowseClass& browse() const { return *browse_; }
    ui::Window& window() const;
    // The editor of list column `column` (1-based).
    const EditEntryClass& editorOf(int column) const;
    bool editable() const;

private:
    struct Editor {
        int column;
        FieldRef field;
        std::shared_ptr<ui::Binding> binding;
        std::string picture;
        std::function<std::string()> dropItems;
        std::string dropFormat;
        std::unique_ptr<EditEntryClass> entry;
        bool autoEntry;
    };
    std::vector<std::unique_ptr<Editor>> editors_;
    EasyAutoEntryClass* autoEntry_ = nullptr;
    std::function<void()> primeRow_;
    BrowseClass* browse_ = nullptr;
};

}  // namespace krv::form
