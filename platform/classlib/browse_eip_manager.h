#pragma once
// Edit-in-place: the rows of a browse's list are added, changed and deleted in the list
// itself, through editors laid over the cells of the row being edited. Each row is written
// through the relation manager when its edit completes; a required editor left blank, or a
// blank identity key (markIdentityKey), refuses the write and keeps the row in editing.
//
//     BrowseEIPManager eip;
//     eip.Init(browse, RelateINBin);
//     eip.AddEditor(binId);
//     eip.AddEditor(description);
//     eip.arrowAction = EIPAction::Remain | EIPAction::RetainColumn;
//     eip.insertControl = ...; eip.changeControl = ...; eip.deleteControl = ...;
//     manager.addItem(eip);          // before the browse: it takes the list's events first
//
// Delete on the list, while no row is being edited, presses the Delete button.
// Keys while editing: Tab and Shift+Tab move between the editors (Forward, Backward), Enter
// completes the row, Esc cancels it, Down and Up complete it and go to the next or previous
// row (NextRecord, PreviousRecord); leaving the editors completes it as well. What follows
// a completed row is set per key by the actions below.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/classlib/edit_entry_class.h"
#include "platform/classlib/window_component.h"
#include "platform/runtime/data/file_decl.h"
#include "platform/runtime/data/read_status.h"

namespace krv {

class BrowseClass;
class FileManager;
class RelationManager;

// What an edit ends with, in the order the hook sees them.
namespace EIPAction {
enum : int {
    None = 0,
    Forward = 1,
    Backward = 2,
    Complete = 3,
    Cancel = 4,
    NextRecord = 5,
    PreviousRecord = 6,
};
// Settings of a key's action (a sum): how a changed row is saved, and what comes after.
enum : int {
    Default = 0,        // saved without asking
    Always = 1,         // delete: always asks first
    Never = 2,          // changes are dropped
    Prompted = 4,       // asks whether to save
    SaveMask = 7,
    Remain = 8,         // editing goes on (on the next row, for Enter and the arrows)
    RetainColumn = 16,  // in the same column
};
}  // namespace EIPAction

class BrowseEIPManager : public WindowComponent {
public:
    virtual void Init(BrowseClass& browse, RelationManager& relation);
    // Editors in column order; their controls are made on the browse's window now.
    void AddEditor(EditEntryClass& editor);
    // The key that identifies a row (an area's location and id): a row whose key has a
    // blank text field is not written, and the editor of `column` takes the focus.
    void markIdentityKey(const KeyRef& key, int column);

    int insertControl = 0;
    int changeControl = 0;
    int deleteControl = 0;
    int enterAction = EIPAction::Default;
    int tabAction = EIPAction::Default;
    int arrowAction = EIPAction::Default;
    int focusLossAction = EIPAction::Default;
    int deleteAction = EIPAction::Always;

    // --- hooks --------------------------------------------------------------------------
    // Called before the manager acts on `action` (never with None).
    virtual void BeforeAction(int action);
    // A new row: blank with the file's defaults; a procedure adds its link fields. Not Benign
    // when the row cannot be begun (a read it needs failed, told): no row is inserted.
    virtual Level PrimeRecord();
    // Why the row in the buffer may not be written (none: it may), asked inside the short
    // write transaction that writes it, so that what it reads cannot change before the
    // write. A refusal is shown with its title and the editor of its column takes the focus;
    // one whose check could not read what it needs shows the record retrieval warning instead.
    struct Refusal {
        std::string text{};
        std::string title{};
        int column = 0;
        ReadStatus read{};  // the check's read that failed
    };
    virtual std::optional<Refusal> RowRefusal() { return std::nullopt; }

    // --- operations ---------------------------------------------------------------------
    // Starts editing the highlighted row (Change) or a new one (Insert) in `column`.
    virtual Level Edit(bool insert, int column = 1);
    // Acts on `action` for the row being edited.
    virtual void TakeAction(int action);
    // Deletes the highlighted row, after asking when deleteAction is Always.
    virtual Level Delete();

    bool editing() const { return editing_; }
    int editRow() const { return row_; }
    int editColumn() const;
    bool inserting() const { return inserting_; }

    Level TakeEvent() override;
    // Alerts Insert on the window once the buttons are set.
    void Reset(bool force) override;
    void Kill() override;

private:
    int settingsFor(int action) const;
    int editorAt(int control) const;   // index of the editor with that control, -1 none
    void showEditors();
    void hideEditors();
    void focusEditor(std::size_t index);
    Level writeRow();
    Level writeChecked(FileManager& file);
    void endEditing(bool refresh);
    int keyAction(int key) const;

    BrowseClass* browse_ = nullptr;
    RelationManager* relation_ = nullptr;
    std::vector<EditEntryClass*> editors_;
    std::optional<KeyRef> identityKey_;
    int identityColumn_ = 0;
    bool alerted_ = false;
    bool editing_ = false;
    bool inserting_ = false;
    int row_ = 0;
    std::size_t current_ = 0;   // index of the editor with the focus
    int lastKey_ = 0;           // the key that raised the action being taken
    std::vector<std::uint8_t> before_;   // the record as it was when editing started
};

}  // namespace krv
