/*
 * Runs one window procedure from start to end and, with an update file, edits that file's record
 * according to the request. Run calls Init, then either deletes the record or runs the event loop,
 * then calls Kill. The loop offers each event to the components first, then to the history-key
 * handlers, then to the handler for its event code. OK checks the required fields and starts the
 * accept-all pass, and Completed writes the record. readCopy_ holds the record as read, so Change
 * writes only real differences; openedCopy_ and openedValues_ let Esc tell whether the person
 * began an edit.
 */
#include "platform/classlib/window_manager.h"

#include <cstring>
#include <string_view>

#include "platform/classlib/error_class.h"
#include "platform/classlib/file_manager.h"
#include "platform/classlib/identity_key.h"
#include "platform/classlib/relation_manager.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/control_type.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/keys.h"

namespace krv {
namespace {

// The last record each procedure saved on this thread, for its field history.
std::map<std::string, std::vector<std::uint8_t>>& savedRecords() {
    // Each thread has its own map, keyed by procedure name; a procedure's entry is replaced on
    // each save and lasts as long as the thread.
    thread_local std::map<std::string, std::vector<std::uint8_t>> records;
    return records;
}

// Empty text counts as blank, since find_first_not_of returns npos; "  " is blank and " a" is not.
bool blank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

}  // namespace

// With no error object set, each call returns the one in force at that moment.
ErrorClass& WindowManager::errors() const { return errors_ ? *errors_ : currentErrors(); }

void WindowManager::setWindow(ui::Window& window) {
    window_ = &window;
    // A procedure name already set on the window is kept.
    if (window.procedureName.empty()) window.procedureName = procedureName;
}

void WindowManager::addItem(WindowComponent& component) { items_.push_back(&component); }

void WindowManager::setUpdateFile(RelationManager& relation) { updateFile_ = &relation; }

// Adding the same control again replaces its field number.
void WindowManager::addHistoryField(int control, int fieldNumber) { historyFields_[control] = fieldNumber; }

void WindowManager::markIdentityKey(const KeyRef& key, int control, std::string label) {
    identity_.push_back({key, control, std::move(label)});
}

int WindowManager::accepted() const {
    // The window_ test must come first, because event() dereferences the window.
    return window_ && event().code == ui::EventCode::Accepted ? event().control : 0;
}

// --- life -------------------------------------------------------------------------------

Level WindowManager::Init() {
    // named_ keeps a second Init from naming the procedure again; Kill clears the name.
    if (!procedureName.empty() && !named_) {
        errors().SetProcedureName(procedureName);
        named_ = true;
    }
    // The request is consumed and cleared so that procedures this one calls later do not see it
    // again.
    request = requestOf(globalRequest());
    globalRequest() = toByte(Request::None);
    globalResponse() = toByte(Response::None);
    // Every path that does not reach Completed answers Cancelled.
    response = Response::Cancelled;
    dead = false;
    return Level::Benign;
}

Level WindowManager::Open() {
    // Delete opens no window and primes nothing; Run's deleteRecord reads the record again itself.
    if (updateFile_ && request == Request::Delete) return Level::Benign;   // no window to show
    if (updateFile_)
        if (Level rc = PrimeUpdate(); rc != Level::Benign) return rc;
    if (!window_) return Level::Benign;
    window_->open();
    SetAlerts();
    Reset(true);
    return Level::Benign;
}

Response WindowManager::Run() {
    // The watch lives only for this call, so openWatch_ is reset before it goes out of scope.
    File::FailedOpenWatch opens;
    openWatch_ = &opens;
    // A file that failed to open during Init skips both delete and Ask, but Kill still runs.
    if (Init() == Level::Benign && !opens.anyFailed()) {
        if (updateFile_ && request == Request::Delete) deleteRecord();
        else Ask();
    }
    Kill();
    openWatch_ = nullptr;
    globalResponse() = toByte(response);
    return response;
}

Response WindowManager::Run(int number, Request request) {
    if (this->request == Request::View) return Response::Cancelled;
    globalRequest() = toByte(request);
    // The answer is read from globalResponse(), which the called procedure's Run() sets, not from
    // this call's return value.
    Run(number);
    return responseOf(globalResponse());
}

Response WindowManager::Run(int number) {
    errors().ThrowMessage(Msg::ProcedureNotDefined, std::to_string(number));
    globalResponse() = toByte(Response::Cancelled);
    return Response::Cancelled;
}

void WindowManager::Ask() {
    if (!window_) return;
    // Taken again at OpenWindow, because the components may fill the controls only once the window
    // has opened.
    noteShownRecord();
    while (window_->nextEvent()) {
        const bool opening = event().code == ui::EventCode::OpenWindow;
        // Fatal, or a file that failed to open during an event, closes the window and keeps the
        // current response.
        if (TakeEvent() == Level::Fatal || (openWatch_ && openWatch_->anyFailed())) finish(response);
        if (opening) noteShownRecord();   // what the window shows once it has opened
        if (!window_->isOpen()) continue;
        for (WindowComponent* item : items_) item->AfterEvent();
    }
}

Level WindowManager::Kill() {
    // A second Kill does nothing and answers Notify.
    if (dead) return Level::Notify;
    dead = true;
    for (WindowComponent* item : items_) item->Kill();
    if (updateFile_ && updateFile_->Me().autoIncPending()) updateFile_->Me().CancelAutoInc();
    // A successful insert has already called keep() on the rows, so only the rows of an unsaved
    // new record are discarded.
    newRows_.discard();
    if (window_ && window_->isOpen()) window_->close();
    if (named_) {
        errors().ClearProcedureName();
        named_ = false;
    }
    return Level::Benign;
}

void WindowManager::finish(Response answer) {
    response = answer;
    if (window_ && window_->isOpen()) window_->close();
}

void WindowManager::cancelEdit() {
    if (updateFile_ && updateFile_->Me().autoIncPending()) updateFile_->Me().CancelAutoInc();
    finish(response);
}

// --- events ------------------------------------------------------------------------------

Level WindowManager::TakeEvent() {
    // The first component that consumes the event stops it; later components and the manager never
    // see it.
    for (WindowComponent* item : items_)
        if (item->TakeEvent() == Level::Notify) return Level::Notify;
    const ui::Event& e = event();
    // Checked before the field history, so after a refused save the key puts back what was typed,
    // not the saved record's field.
    if (recallRefusedEntry()) return Level::Notify;
    if (e.code == ui::EventCode::AlertKey && e.key == historyKey && restoreHistory(e.control)) return Level::Notify;
    Level rc = Level::Benign;
    switch (e.code) {
    case ui::EventCode::Accepted: rc = TakeAccepted(); break;
    case ui::EventCode::Selected: rc = TakeSelected(); break;
    case ui::EventCode::NewSelection: rc = TakeNewSelection(); break;
    case ui::EventCode::CloseWindow: rc = TakeCloseEvent(); break;
    case ui::EventCode::Completed: rc = TakeCompleted(); break;
    default: break;
    }
    // Only a Benign result lets the event reach the field handler (which runs only when the event
    // has a control) and then the window handler.
    if (rc != Level::Benign) return rc;
    if (e.control)
        if ((rc = TakeFieldEvent()) != Level::Benign) return rc;
    return TakeWindowEvent();
}

Level WindowManager::TakeFieldEvent() { return Level::Benign; }
Level WindowManager::TakeWindowEvent() { return Level::Benign; }
Level WindowManager::TakeSelected() { return Level::Benign; }
Level WindowManager::TakeNewSelection() { return Level::Benign; }

Level WindowManager::TakeAccepted() {
    const int control = accepted();
    if (!control) return Level::Benign;
    if (control == okControl) return takeOk();
    if (control == cancelControl) {
        cancelEdit();
        return Level::Notify;
    }
    return Level::Benign;
}

Level WindowManager::TakeCloseEvent() {
    // Esc on a record the person has changed asks before the changes are given up.
    if (event().key == ui::key::esc && editChanged() && errors().Throw(Msg::ConfirmCancel) != ui::button::yes) {
        window_->keepOpen();
        return Level::Notify;
    }
    // Closing the window any other way than by OK gives the edit up.
    if (updateFile_ && updateFile_->Me().autoIncPending()) updateFile_->Me().CancelAutoInc();
    return Level::Benign;
}

// What the controls that take input show: their texts, checks and tabs.
std::vector<std::string> WindowManager::shownValues() const {
    std::vector<std::string> shown;
    for (int c = 1; c <= window_->controlCount(); ++c) {
        const ui::Control& control = window_->control(c);
        if (!ui::takesInput(control.type) && control.type != ui::ControlType::Sheet) continue;
        // Each entry is the text, a \x01 separator, the check flag and the tab index; checked text
        // "Ab" on tab 2 gives "Ab\x0112". The vector follows control order, so equal vectors mean
        // every control shows the same thing.
        shown.push_back(control.text + '\x01' + (control.checked ? '1' : '0') + std::to_string(control.sheetSelected));
    }
    return shown;
}

void WindowManager::noteShownRecord() {
    if (updateFile_) openedCopy_ = updateFile_->Me().SaveBuffer();
    openedValues_ = shownValues();
}

bool WindowManager::editChanged() const {
    if (request != Request::Insert && request != Request::Change) return false;
    // Three tests in order: any control the person touched, a record buffer that differs from the
    // copy taken at opening, and controls that show something else.
    for (int c = 1; c <= window_->controlCount(); ++c)
        if (window_->control(c).touched) return true;
    if (updateFile_ && !updateFile_->Me().EqualBuffer(openedCopy_)) return true;
    return shownValues() != openedValues_;
}

Level WindowManager::takeOk() {
    // In a view, OK just closes with Cancelled.
    if (request == Request::View) {
        finish(Response::Cancelled);
        return Level::Notify;
    }
    if (requiredBlank()) return Level::Notify;
    // Nothing is written here; the write happens when the accept-all pass reports Completed.
    window_->acceptAll();
    return Level::Benign;
}

Level WindowManager::TakeCompleted() {
    if (!updateFile_) {
        finish(Response::Completed);
        return Level::Benign;
    }
    // A refused write returns Notify, so the window stays open.
    return saveRecord() == Level::Benign ? Level::Benign : Level::Notify;
}

Level WindowManager::saveRecord() {
    FileManager& file = updateFile_->Me();
    // The identity key check comes before any write.
    if ((request == Request::Insert || request == Request::Change) && identityBlank()) return Level::Notify;
    switch (request) {
    case Request::Insert:
        // After saveAhead has inserted the record, a second Insert would add it twice, so it is
        // updated.
        if (Level rc = addedAhead_ ? file.Update() : file.Insert(); rc != Level::Benign) return rc;
        newRows_.keep();
        rememberHistory();
        response = Response::Completed;
        // Repeat primes another new record and keeps the window open; if priming fails, the window
        // closes with Completed, because the first record is saved.
        if (insertAction == InsertAction::Repeat) {
            if (Level rc = PrimeUpdate(); rc != Level::Benign) {
                finish(response);
                return rc;
            }
            Reset(true);
            return Level::Benign;
        }
        break;
    case Request::Change:
        // An unchanged record closes with Completed without being written.
        if (!file.EqualBuffer(readCopy_)) {
            if (Level rc = file.Update(); rc != Level::Benign) {
                // The record is shown as it now stands, and the failed level keeps the window
                // open.
                if (errorCode() == errors::recordChanged) showChangedRecord();
                return rc;
            }
        }
        rememberHistory();
        break;
    default: break;
    }
    finish(Response::Completed);
    return Level::Benign;
}

Level WindowManager::deleteRecord() {
    // If the record cannot be read again, the response stays Cancelled from Init.
    if (Level rc = refetch(); rc != Level::Benign) return rc;
    response = updateFile_->Delete(deleteAction == DeleteAction::Ask) == Level::Benign ? Response::Completed
                                                                                       : Response::Cancelled;
    return response == Response::Completed ? Level::Benign : Level::Notify;
}

bool WindowManager::requiredBlank() {
    for (int number = 1; number <= window_->controlCount(); ++number) {
        const ui::Control& c = window_->control(number);
        // Hidden, disabled and non-input controls are skipped; the first blank required control in
        // number order is reported and selected, named by its prompt or, if it has none, by its
        // use name.
        if (!c.required || !ui::takesInput(c.type) || !window_->isVisible(number) || !window_->isEnabled(number))
            continue;
        if (!blank(c.text)) continue;
        const std::string prompt = window_->promptOf(number);
        errors().ThrowMessage(Msg::FieldRequired, prompt.empty() ? c.useName : prompt);
        window_->select(number);
        return true;
    }
    return false;
}

bool WindowManager::identityBlank() {
    const File& file = updateFile_->Me().file();
    for (const Identity& identity : identity_) {
        if (!blankKeyField(file, identity.key)) continue;
        reportBlankKey(errors(), identity.label);
        if (window_) window_->select(identity.control);
        return true;
    }
    return false;
}

void WindowManager::showChangedRecord() {
    // The row is found again by what was read (its record number, where it has one), not by
    // what the user typed into its key fields.
    FileManager& file = updateFile_->Me();
    showStoredAfterRefusal([&] {
        // The buffer goes back to the record as read, so the refetch finds that row, not the one
        // the typed key fields would name.
        file.RestoreBuffer(readCopy_);
        if (!file.TryRefetch(true).found()) {
            errors().ThrowFile(Msg::RecordRetrievalError, file.name());
            return false;
        }
        // The next OK compares against the stored record and writes over it.
        readCopy_ = file.SaveBuffer();
        return true;
    });
}

void WindowManager::showStoredAfterRefusal(const std::function<bool()>& reread) {
    // What the person typed is kept for the history key (Ctrl+' recalls it), as the message says.
    rememberHistory();
    keepRefusedEntries();
    if (reread()) Reset(true);
}

void WindowManager::keepRefusedEntries() {
    if (!window_) return;
    // Only the latest refusal's entries are kept.
    refusedEntries_.clear();
    for (int number = 1; number <= window_->controlCount(); ++number) {
        ui::Control& c = window_->control(number);
        const bool typed = ui::takesInput(c.type) && c.type != ui::ControlType::Radio &&
                           c.type != ui::ControlType::Check && c.type != ui::ControlType::List;
        if (!typed || !c.binding) continue;
        refusedEntries_[number] = c.text;
        // The alert makes the history key arrive as an AlertKey event for this control.
        c.alerts.alert(historyKey);
    }
}

// --- hooks -------------------------------------------------------------------------------

void WindowManager::SetAlerts() {
    // Control numbers outside the window are ignored.
    for (const auto& [control, field] : historyFields_)
        if (control > 0 && control <= window_->controlCount()) window_->control(control).alerts.alert(historyKey);
}

void WindowManager::PrimeFields() {}

Level WindowManager::saveAhead() {
    if (request == Request::View) return Level::Benign;  // a view writes nothing
    FileManager& file = updateFile_->Me();
    // Once the new record has been added ahead, further calls update it.
    if (request != Request::Insert || addedAhead_) return file.TryUpdate();
    const Level rc = file.TryInsert();
    addedAhead_ = rc == Level::Benign;
    return rc;
}

Level WindowManager::PrimeUpdate() {
    FileManager& file = updateFile_->Me();
    switch (request) {
    case Request::Insert:
        // Reset on each priming so that a repeated insert adds its next record rather than
        // updating the last one.
        addedAhead_ = false;
        file.PrimeRecord();
        // A failed auto-number leaves the new rows unstarted and PrimeFields uncalled.
        if (Level rc = file.PrimeAutoInc(); rc != Level::Benign) return rc;
        newRows_.begin(*updateFile_);
        PrimeFields();
        break;
    case Request::Change:
        if (Level rc = refetch(); rc != Level::Benign) return rc;
        readCopy_ = file.SaveBuffer();
        break;
    default: break;
    }
    return Level::Benign;
}

Level WindowManager::refetch() {
    if (updateFile_->Me().TryRefetch().found()) return Level::Benign;
    // Gone or unreadable, the record retrieval warning tells which.
    errors().ThrowFile(Msg::RecordRetrievalError, updateFile_->Me().name());
    return Level::Notify;
}

void WindowManager::Reset(bool force) {
    // Components first, then the controls show the variables; Update runs in the opposite order.
    for (WindowComponent* item : items_) item->Reset(force);
    if (window_) window_->display();
}

void WindowManager::Update() {
    if (window_) window_->update();
    for (WindowComponent* item : items_) item->Update();
}

// --- field history -----------------------------------------------------------------------

File* WindowManager::historyFile() const { return updateFile_ ? &updateFile_->Me().file() : historyFile_; }

void WindowManager::rememberHistory() {
    const File* file = historyFile();
    // Nothing is kept without history fields or a history file.
    if (historyFields_.empty() || !file) return;
    const std::uint8_t* buffer = file->buffer();
    savedRecords()[procedureName].assign(buffer, buffer + file->declaration().recordSize);
}

bool WindowManager::recallRefusedEntry() {
    const ui::Event& e = event();
    if (e.code != ui::EventCode::AlertKey || e.key != historyKey) return false;
    auto typed = refusedEntries_.find(e.control);
    if (typed == refusedEntries_.end()) return false;
    window_->change(e.control, typed->second);
    return true;
}

bool WindowManager::restoreHistory(int control) {
    auto field = historyFields_.find(control);
    if (field == historyFields_.end() || !historyFile()) return false;
    // A view consumes the key but changes nothing.
    if (request == Request::View) return true;  // a view's values stay as they are
    auto saved = savedRecords().find(procedureName);
    if (saved == savedRecords().end()) return true;   // nothing saved yet: the key does nothing
    const File& file = *historyFile();
    const auto& fields = file.declaration().fields;
    // A field number outside the declaration is consumed without a copy: with 5 fields, number 6
    // does nothing.
    if (field->second < 1 || field->second > static_cast<int>(fields.size())) return true;
    const FieldDecl& f = fields[field->second - 1];
    // Only this field's bytes are copied, at its offset, from the saved record into the live
    // buffer.
    std::memcpy(file.buffer() + f.offset, saved->second.data() + f.offset, f.size);
    window_->display(control);
    // A value put back on a radio shows on its whole option group.
    const int group = window_->control(control).parent;
    // A radio's parent control is redisplayed so the whole option group shows the value.
    if (window_->control(control).type == ui::ControlType::Radio && group) window_->display(group);
    return true;
}

}  // namespace krv
