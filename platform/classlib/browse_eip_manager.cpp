/*
 * Runs edit-in-place on one browse. Edit snapshots the file's record buffer into before_ and lays
 * the editors over the chosen row. TakeEvent turns the editors' alert keys and loss of focus into
 * actions, and TakeAction either restores the snapshot or writes the row through writeRow and
 * writeChecked before ending editing. Init must be called before anything else, since every method
 * reaches the window, list and file through browse_ and relation_. editing_, inserting_, row_,
 * current_ and lastKey_ carry one edit from Edit to TakeAction, and a written Down or Up may start
 * the next edit on the neighbouring row.
 */
#include "platform/classlib/browse_eip_manager.h"

#include "platform/classlib/browse_class.h"
#include "platform/classlib/error_class.h"
#include "platform/classlib/file_manager.h"
#include "platform/classlib/identity_key.h"
#include "platform/classlib/levels.h"
#include "platform/classlib/relation_manager.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"

namespace krv {

namespace {

// Editors sit at list.y + rowHeight * row_ with row_ 1-based, so row 1 lands at list.y + 10, just
// below the header, and row 3 at list.y + 30.
constexpr int rowHeight = 10;   // dialog units of one list row, and of the header
constexpr int rowWriteWaitSeconds = 5;  // how long a row's write waits for other writers

}  // namespace

void BrowseEIPManager::Init(BrowseClass& browse, RelationManager& relation) {
    browse_ = &browse;
    relation_ = &relation;
}

// Needs Init first. The six keys are alerted on the editor's own control, so they reach TakeEvent
// as AlertKey events carrying that control; the order of AddEditor calls is the Tab order, since
// Forward and Backward step through editors_ by index.
void BrowseEIPManager::AddEditor(EditEntryClass& editor) {
    ui::Window& window = browse_->manager().window();
    editor.CreateControl(window);
    ui::AlertKeys& alerts = window.control(editor.control()).alerts;
    for (int key : {ui::key::tab, ui::key::shiftTab, ui::key::enter, ui::key::esc, ui::key::up, ui::key::down})
        alerts.alert(key);
    editors_.push_back(&editor);
}

void BrowseEIPManager::BeforeAction(int) {}

// The default primes the file's buffer and always returns Benign; an override returning anything
// else makes Edit give up the insert before a queue row is added.
Level BrowseEIPManager::PrimeRecord() {
    relation_->Me().PrimeRecord();
    return Level::Benign;
}

int BrowseEIPManager::editColumn() const { return editing_ ? editors_[current_]->column() : 0; }

// A linear search; a control of 0 never matches, so events without a control give -1.
int BrowseEIPManager::editorAt(int control) const {
    for (std::size_t i = 0; i < editors_.size(); ++i)
        if (control != 0 && editors_[i]->control() == control) return static_cast<int>(i);
    return -1;
}

// Each editor's x adds up the widths of the list columns before its own: with widths 40 and 30,
// the editor of column 3 starts at list.x + 70 and takes column 3's width. A column past the
// list's last gets width 0.
void BrowseEIPManager::showEditors() {
    ui::Window& window = browse_->manager().window();
    const ui::Control& list = window.control(browse_->listControl());
    const ui::ListBox& box = window.list(browse_->listControl());
    for (EditEntryClass* editor : editors_) {
        int x = list.x;
        for (int column = 1; column < editor->column() && column <= box.columnCount(); ++column)
            x += box.format().columns[static_cast<std::size_t>(column - 1)].width;
        int width = editor->column() <= box.columnCount()
                        ? box.format().columns[static_cast<std::size_t>(editor->column() - 1)].width
                        : 0;
        editor->Show(window, x, list.y + rowHeight * row_, width);
    }
}

void BrowseEIPManager::hideEditors() {
    for (EditEntryClass* editor : editors_) editor->Hide(browse_->manager().window());
}

void BrowseEIPManager::focusEditor(std::size_t index) {
    current_ = index;
    browse_->manager().window().select(editors_[index]->control());
}

// Returns Notify when there are no editors or a row is already in edit. Insert adds the primed row
// at the end of the queue and highlights it, so row_ is the record count; Change reloads the
// highlighted row. before_ is taken only once the buffer holds the row, so Cancel and Never return
// to it.
Level BrowseEIPManager::Edit(bool insert, int column) {
    if (editors_.empty() || editing_) return Level::Notify;
    FileManager& file = relation_->Me();
    ui::Window& window = browse_->manager().window();
    if (insert) {
        if (PrimeRecord() != Level::Benign) return Level::Notify;
        browse_->SetQueueRecord();
        browse_->rows().add();
        row_ = static_cast<int>(browse_->rows().records());
        window.list(browse_->listControl()).selected = row_;
    } else {
        if (browse_->UpdateViewRecord() != Level::Benign) return Level::Notify;
        row_ = browse_->selectedRow();
    }
    before_ = file.SaveBuffer();
    editing_ = true;
    inserting_ = insert;
    showEditors();
    std::size_t index = 0;
    // The last editor of `column` wins; when none matches, the first editor takes the focus.
    for (std::size_t i = 0; i < editors_.size(); ++i)
        if (editors_[i]->column() == column) index = i;
    focusEditor(index);
    return Level::Benign;
}

// lastKey_ chooses which key's settings apply; 0, set when the focus left the editors, gives
// focusLossAction. Tab past the last editor arrives as NextRecord but with Tab still in lastKey_,
// so tabAction applies.
int BrowseEIPManager::settingsFor(int action) const {
    if (action == EIPAction::Cancel) return EIPAction::Default;
    switch (lastKey_) {
    case ui::key::enter: return enterAction;
    case ui::key::tab: case ui::key::shiftTab: return tabAction;
    case ui::key::up: case ui::key::down: return arrowAction;
    default: return focusLossAction;
    }
}

int BrowseEIPManager::keyAction(int key) const {
    switch (key) {
    case ui::key::tab: return EIPAction::Forward;
    case ui::key::shiftTab: return EIPAction::Backward;
    case ui::key::enter: return EIPAction::Complete;
    case ui::key::esc: return EIPAction::Cancel;
    case ui::key::down: return EIPAction::NextRecord;
    case ui::key::up: return EIPAction::PreviousRecord;
    default: return EIPAction::None;
    }
}

void BrowseEIPManager::markIdentityKey(const KeyRef& key, int column) {
    identityKey_ = key;
    identityColumn_ = column;
}

// Checks run in order, each stopping at the first failing editor and focusing it: the window
// taking each editor's text into its variable, then required editors left blank, then a blank
// identity key. A changed row, or any inserted row, then goes to writeChecked; an unchanged
// existing row returns Benign without a write.
Level BrowseEIPManager::writeRow() {
    ui::Window& window = browse_->manager().window();
    for (std::size_t i = 0; i < editors_.size(); ++i) {
        if (!window.update(editors_[i]->control())) {
            focusEditor(i);
            return Level::Notify;
        }
    }
    for (std::size_t i = 0; i < editors_.size(); ++i) {
        if (!editors_[i]->required || !editors_[i]->isBlank(window)) continue;
        std::string header = window.list(browse_->listControl()).header(editors_[i]->column());
        browse_->manager().errors().ThrowMessage(Msg::FieldRequired, header);
        focusEditor(i);
        return Level::Notify;
    }
    FileManager& file = relation_->Me();
    if (identityKey_ && blankKeyField(file.file(), *identityKey_)) {
        reportBlankKey(browse_->manager().errors(), window.list(browse_->listControl()).header(identityColumn_));
        for (std::size_t i = 0; i < editors_.size(); ++i)
            if (editors_[i]->column() == identityColumn_) focusEditor(i);
        return Level::Notify;
    }
    if (!inserting_ && file.EqualBuffer(before_)) return Level::Benign;
    return writeChecked(file);
}

// The row's own check and its write go in one short write, so that no other user's row
// comes between them; a refusal is shown once the write is given up. When the transaction
// cannot begin the write goes ahead on its own.
Level BrowseEIPManager::writeChecked(FileManager& file) {
    // Inside a transaction that is already running none is begun, and committing or rolling back
    // is left to whoever began it.
    const bool guarded = !transactionActive() && beginTransaction(rowWriteWaitSeconds, {&file.file()}) == 0;
    const std::optional<Refusal> refusal = RowRefusal();
    // A refused row is not written, and the result is Notify.
    Level rc = refusal ? Level::Notify : inserting_ ? file.Insert() : file.Update();
    // Commits a successful write and rolls back a failed or refused one. Only a commit that fails
    // after a good write is shown here; it turns the result to Notify, so the row stays in
    // editing.
    if (guarded && (rc == Level::Benign ? commitTransaction() : rollbackTransaction()) != 0 && rc == Level::Benign) {
        ui::message(threadError().text + (inserting_ ? " Inserting " : " Saving ") + std::string(file.name()));
        rc = Level::Notify;
    }
    // A refusal whose check failed to read shows the retrieval warning for that read in place of
    // its own text.
    if (refusal && refusal->read.failed()) {
        browse_->manager().errors().ThrowFailedRead(refusal->read);
    } else if (refusal) {
        ui::message(refusal->text, refusal->title, ui::MessageIcon::Exclamation);
    }
    if (refusal) {
        // When no editor shows the refusal's column, the focus stays where it was.
        for (std::size_t i = 0; i < editors_.size(); ++i)
            if (editors_[i]->column() == refusal->column) focusEditor(i);
    }
    return rc;
}

// refresh reloads the list through ResetSort; TakeAction passes false and reloads it itself,
// choosing how by whether a row was written.
void BrowseEIPManager::endEditing(bool refresh) {
    hideEditors();
    editing_ = false;
    inserting_ = false;
    browse_->manager().window().select(browse_->listControl());
    if (refresh) browse_->ResetSort();
}

void BrowseEIPManager::TakeAction(int action) {
    if (!editing_ || action == EIPAction::None) return;
    BeforeAction(action);
    ui::Window& window = browse_->manager().window();
    FileManager& file = relation_->Me();
    if (action == EIPAction::Forward || action == EIPAction::Backward) {
        // The current editor's text goes into its variable before the focus moves, so it is kept
        // when the row is written later.
        window.update(editors_[current_]->control());
        if (action == EIPAction::Backward) {
            // Backward on the first editor keeps the focus there.
            focusEditor(current_ > 0 ? current_ - 1 : 0);
            return;
        }
        if (current_ + 1 < editors_.size()) {
            focusEditor(current_ + 1);
            return;
        }
        action = EIPAction::NextRecord;   // past the last column
    }
    if (action == EIPAction::Cancel) {
        // Cancel drops every change whatever the settings, then reloads the list.
        file.RestoreBuffer(before_);
        endEditing(true);
        return;
    }
    // Settings are a sum: arrowAction = Remain | RetainColumn is 24, so save is 24 & 7 = 0
    // (Default) and the next row is edited in the same column.
    const int settings = settingsFor(action);
    int save = settings & EIPAction::SaveMask;
    if (save == EIPAction::Prompted) {
        int answer = browse_->manager().errors().Throw(Msg::SaveRecord);
        if (answer != ui::button::yes && answer != ui::button::no) return;   // cancelled: the row stays in editing
        // Yes saves without asking again; No drops the changes as Never does.
        save = answer == ui::button::yes ? EIPAction::Default : EIPAction::Never;
    }
    if (save == EIPAction::Never) {
        file.RestoreBuffer(before_);
    } else if (writeRow() != Level::Benign) {
        return;   // reported; the row stays in editing
    }
    const int column = editors_[current_]->column();
    const bool written = save != EIPAction::Never;
    endEditing(false);
    // A written row is found again from the buffer; a dropped one is reloaded in sort order.
    if (written) {
        browse_->ResetFromBuffer();
    } else {
        browse_->ResetSort();
    }
    const bool moves = action == EIPAction::NextRecord || action == EIPAction::PreviousRecord;
    // Only NextRecord and PreviousRecord, Tab past the last editor included, go on to another row,
    // and only with Remain set. A focus loss (lastKey_ 0) never does, and neither does Complete.
    if (!moves || !(settings & EIPAction::Remain) || lastKey_ == 0) return;
    // Previous on row 1 gives 0 and stops. A move past the last row leaves the selection short of
    // next, and the check below stops it.
    int next = browse_->selectedRow() + (action == EIPAction::NextRecord ? 1 : -1);
    if (next < 1) return;
    browse_->selectRow(next);
    if (browse_->selectedRow() != next) return;   // no row there
    // Without RetainColumn the next edit starts in the first editor's column.
    Edit(false, settings & EIPAction::RetainColumn ? column : editors_.front()->column());
}

// Loads the highlighted row and deletes it through the relation manager, which asks first when
// deleteAction is Always. The list is reloaded whatever the outcome.
Level BrowseEIPManager::Delete() {
    if (browse_->UpdateViewRecord() != Level::Benign) return Level::Notify;
    Level rc = relation_->Delete(deleteAction == EIPAction::Always);
    browse_->ResetSort();
    return rc;
}

// Returns Notify for an event handled here. While editing, alert keys drive TakeAction, Accepted
// on an editor is swallowed, and a new selection in the list is held back so the highlight cannot
// leave the row being edited.
Level BrowseEIPManager::TakeEvent() {
    const ui::Event& e = browse_->manager().event();
    const int list = browse_->listControl();
    if (editing_) {
        const int editor = editorAt(e.control);
        switch (e.code) {
        case ui::EventCode::AlertKey:
            if (editor < 0) break;
            // The key's own control, not the earlier current_, names the editor the action starts
            // from.
            current_ = static_cast<std::size_t>(editor);
            lastKey_ = e.key;
            TakeAction(keyAction(e.key));
            return Level::Notify;
        case ui::EventCode::Accepted:
            if (editor >= 0) return Level::Notify;
            break;
        case ui::EventCode::Selected:
            // The focus left the editors; a Selected that the focus has already moved on
            // from (back to an editor) is stale.
            if (editor >= 0 || e.control == 0 || editorAt(browse_->manager().window().focus()) >= 0) return Level::Notify;
            // With no key recorded, focusLossAction's settings apply and editing never moves on to
            // another row.
            lastKey_ = 0;
            TakeAction(EIPAction::Complete);
            // Falls through to Benign, so the Selected event is not counted as handled here.
            break;
        case ui::EventCode::NewSelection:
            if (e.control == list) return Level::Notify;
            break;
        default:
            break;
        }
        return Level::Benign;
    }
    // Reset alerts Insert on the window; pressing it opens a new row in column 1.
    if (e.code == ui::EventCode::AlertKey && e.key == ui::key::insert && insertControl) {
        Edit(true);
        return Level::Notify;
    }
    // Del on the list presses the Delete button by posting its Accepted event, which comes back
    // here and calls Delete. A hidden or disabled button, or no highlighted row, makes Del do
    // nothing.
    if (e.code == ui::EventCode::AlertKey && e.key == ui::key::del && e.control == list) {
        ui::Window& window = browse_->manager().window();
        if (deleteControl && window.isVisible(deleteControl) && window.isEnabled(deleteControl) &&
            browse_->selectedRow() > 0)
            window.post(ui::EventCode::Accepted, deleteControl);
        return Level::Notify;
    }
    if (e.code != ui::EventCode::Accepted || e.control == 0) return Level::Benign;
    // The pass that accepts every control of a form starts no editing.
    if (browse_->manager().window().acceptingAll()) return Level::Benign;
    if (e.control == insertControl) {
        Edit(true);
    } else if (e.control == changeControl) {
        Edit(false);
    } else if (e.control == deleteControl) {
        Delete();
    } else if (e.control == list && changeControl) {
        Edit(false, browse_->manager().window().list(list).mouseDownColumn);
    } else {
        return Level::Benign;
    }
    return Level::Notify;
}

void BrowseEIPManager::Reset(bool) {
    // Alerts are set only once, so buttons set after the first Reset get no Insert or Del key.
    if (alerted_) return;
    alerted_ = true;
    if (insertControl) browse_->manager().window().alerts.alert(ui::key::insert);
    if (deleteControl) browse_->manager().window().control(browse_->listControl()).alerts.alert(ui::key::del);
}

void BrowseEIPManager::Kill() {
    // Drops an edit in progress without writing it: the buffer is restored and the editors are
    // hidden.
    if (editing_) {
        relation_->Me().RestoreBuffer(before_);
        hideEditors();
        editing_ = false;
    }
}

}  // namespace krv
