#pragma once
// The window manager: the life of one window procedure. A procedure derives its own manager
// and overrides the operations it needs; Run() does the rest:
//
//     class ThisWindow : public krv::WindowManager {
//         Level Init() override {
//             procedureName = "UpdateINLoc";
//             if (Level rc = WindowManager::Init(); rc != Level::Benign) return rc;   // names the procedure, takes the request
//             RelateINLoc.Open();
//             setWindow(window);
//             setUpdateFile(RelateINLoc);
//             okControl = window.number("?OK");
//             cancelControl = window.number("?Cancel");
//             return Open();
//         }
//     };
//     void UpdateINLoc() { ThisWindow w; w.Run(); }      // the answer is in globalResponse()
//
// Init takes the request from globalRequest() and clears it and globalResponse(); Run runs
// Init, Ask (the event loop) and Kill, and leaves the response in globalResponse().
//
// With an update file the manager edits its record by the request: Insert primes a new
// record (blank, the file's defaults, a reserved auto-number, then PrimeFields); Change
// reads the record again by its key and keeps a copy, and writes only when the record then
// differs from it; Delete deletes it through the relation manager without opening the
// window; View only shows it, and OK closes. OK refuses while a required field is blank,
// then runs the window's accept-all pass and, at Completed, writes the record
// (TakeCompleted); a refused write is reported and keeps the window open. Cancel, or
// closing the window, gives up: an insert's reserved row is removed. Esc on an insert or a
// change the person has begun asks first ("Are you sure you want to cancel?").
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/classlib/levels.h"
#include "platform/classlib/new_record_rows.h"
#include "platform/classlib/window_component.h"
#include "platform/runtime/data/file.h"
#include "platform/runtime/data/file_decl.h"
#include "platform/runtime/ui/event.h"
#include "platform/runtime/ui/window.h"

namespace krv {

class ErrorClass;
class FileManager;
class RelationManager;

// What a form does after it saved a new record.
namespace InsertAction {
enum : int { Close = 1, Repeat = 3 };   // Repeat: goes on with another new record
}

// How a form deletes its record (request 3), without opening its window.
namespace DeleteAction {
enum : int { Ask = 1, Auto = 4 };   // Ask confirms first; Auto deletes at once (the caller asked)
}

class WindowManager {
public:
    WindowManager() = default;
    virtual ~WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // --- life -------------------------------------------------------------------------
    virtual Level Init();
    virtual Level Kill();
    // Primes the update file's record by the request, then opens the window.
    virtual Level Open();
    // Init, Ask and Kill; the response (Response::Completed or Cancelled). A file the window
    // cannot open (told where it was opened) ends it: it does not go on without the file.
    virtual Response Run();
    // The numbered procedures this window calls (lookups, forms). Run(n, request) puts
    // the request into globalRequest(), calls Run(n) and answers globalResponse(); a window
    // opened to view answers Cancelled without calling. A manager that overrides Run(n)
    // says `using WindowManager::Run;` to keep the other two in sight.
    virtual Response Run(int number, Request request);
    virtual Response Run(int number);
    // The event loop: every event of the window goes to TakeEvent until it closes; after
    // each one, the components' AfterEvent while the window is open.
    virtual void Ask();

    // --- events -----------------------------------------------------------------------
    // The event being handled. Returns Level::Notify when the event goes no further and
    // Level::Fatal to close the window.
    virtual Level TakeEvent();
    virtual Level TakeFieldEvent();
    virtual Level TakeWindowEvent();
    virtual Level TakeAccepted();
    virtual Level TakeSelected();
    virtual Level TakeNewSelection();
    virtual Level TakeCloseEvent();
    // The accept-all pass is through: writes the update file's record.
    virtual Level TakeCompleted();

    // --- hooks ------------------------------------------------------------------------
    virtual void SetAlerts();
    // A new record has been primed (Insert).
    virtual void PrimeFields();
    // Prepares the update file's record for the request.
    virtual Level PrimeUpdate();
    // Components, then the controls, from the variables.
    virtual void Reset(bool force = false);
    // Controls back into their variables.
    virtual void Update();

    // --- set-up -----------------------------------------------------------------------
    void setWindow(ui::Window& window);
    ui::Window& window() const { return *window_; }
    bool hasWindow() const { return window_ != nullptr; }
    void addItem(WindowComponent& component);
    // The file whose record this window edits, deleted through its relation manager.
    void setUpdateFile(RelationManager& relation);
    RelationManager* updateFile() const { return updateFile_; }
    // Field history: `control` shows field `fieldNumber` (1-based, in declaration order) of
    // the update file's record; the history key puts back its value from the last record
    // this procedure saved on the thread (on a radio, the whole option group shows it); a
    // window opened to view keeps its values.
    void addHistoryField(int control, int fieldNumber);
    // A form that writes its record itself names the file whose buffer its history fields
    // show (the update file's when there is one) and remembers the record it saved.
    void setHistoryFile(File& file) { historyFile_ = &file; }
    // The key of the update file that identifies its record, entered in `control` and named
    // `label` to the user: the record is not written while a text field of the key is blank.
    void markIdentityKey(const KeyRef& key, int control, std::string label);
    int historyKey = 734;
    // The error object (the one in force when none is set).
    void setErrors(ErrorClass* errors) { errors_ = errors; }
    ErrorClass& errors() const;

    std::string procedureName;      // named to the error object by Init
    Request request = Request::None;   // taken from globalRequest() by Init
    Response response = Response::Cancelled;
    int okControl = 0;
    int cancelControl = 0;
    int insertAction = InsertAction::Close;
    int deleteAction = DeleteAction::Auto;
    bool dead = false;              // Kill has run

    // The event being handled and its control.
    const ui::Event& event() const { return window_->event(); }
    int accepted() const;   // the control of an Accepted event, else 0
    int field() const { return event().control; }

protected:
    // Gives up the edit (an insert's reserved row goes) and closes.
    void cancelEdit();
    // Writes the update file's record as it stands while the window stays open (a form that
    // prints what it shows): a new record is added under its reserved number, and is still
    // removed when the edit is given up; OK then saves the record's changes. A changed record
    // is rewritten. A window opened to view writes nothing and answers Benign. Reports nothing:
    // the runtime's error tells a failure.
    Level saveAhead();
    // The record in the history file's buffer is the last one this procedure saved on the
    // thread: the history key puts back its fields.
    void rememberHistory();
    // Ends the window with `answer`.
    void finish(Response answer);
    // After a save refused because another station changed the record since it was read:
    // what every entry of the window shows is kept, and the history key in an entry puts back
    // what it showed (the record's fields and every other value the person typed, such as a
    // description kept outside the record); `reread` reads the record again as it now stands
    // (holding it for the next write, and reporting a failed read itself: false), and the
    // window shows it. The next OK saves what the window then shows, so that nothing the
    // person did not see or type is written over the other station's change. A form that
    // writes its record itself calls this when its write is refused so.
    void showStoredAfterRefusal(const std::function<bool()>& reread);
    // The history key in an entry whose value a refused save kept puts that value back; false
    // for any other event.
    bool recallRefusedEntry();
    // Rows of the files related to the update file have been added for the new record
    // (Insert): they hang on its id as it stands.
    bool newRecordHasRows() const { return !newRows_.empty(); }

private:
    Level takeOk();
    // The person has typed into a control, or the record or what the controls show differs
    // from what the window showed once it had opened.
    bool editChanged() const;
    std::vector<std::string> shownValues() const;
    void noteShownRecord();
    Level saveRecord();
    Level deleteRecord();
    // Reads the update file's record again by its key; reports when it is gone.
    Level refetch();
    bool restoreHistory(int control);
    // Keeps what each entry with a variable shows, for the history key (showStoredAfterRefusal).
    void keepRefusedEntries();
    File* historyFile() const;
    bool requiredBlank();
    bool identityBlank();
    // Shows the record as another station left it after a refused change.
    void showChangedRecord();

    ui::Window* window_ = nullptr;
    std::vector<WindowComponent*> items_;
    RelationManager* updateFile_ = nullptr;
    std::map<int, int> historyFields_;          // control -> field number
    std::map<int, std::string> refusedEntries_;  // control -> what it showed at the last refused save
    File* historyFile_ = nullptr;               // without an update file
    std::vector<std::uint8_t> readCopy_;        // the record as read (Change)
    std::vector<std::uint8_t> openedCopy_;      // the record once the window had opened
    std::vector<std::string> openedValues_;     // what its controls showed then
    NewRecordRows newRows_;                     // rows added for a new record (Insert)
    bool addedAhead_ = false;                   // saveAhead() added the new record
    const File::FailedOpenWatch* openWatch_ = nullptr;  // the failed opens of its run
    struct Identity {
        KeyRef key;
        int control;
        std::string label;
    };
    std::vector<Identity> identity_;
    ErrorClass* errors_ = nullptr;
    bool named_ = false;
};

}  // namespace krv
