#pragma once
// A window as a model: its controls, properties, alert keys, timer and event queue.
//
// A procedure opens its window and runs its loop:
//
//     window.open();
//     while (auto event = window.nextEvent()) { ...handle *event... }
//
// nextEvent() blocks until the next event; when the queue is empty it asks the thread's
// user (the seam) for the next input, or fires the timer when its time has come. Procedures
// nest windows by calling each other from inside their loops; when the upper window closes,
// the window under it regains the focus and gets GainFocus.
//
// Work that follows an event (moving the focus after Accepted, the default action of an
// alerted key, closing after CloseWindow) happens when the loop asks for the next event, so
// a handler can change it: select() in an Accepted handler keeps the focus where it put it,
// allowDefault() in a PreAlertKey handler lets the key act as usual (and no AlertKey
// follows), keepOpen() in a CloseWindow handler keeps the window open.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime/ui/alert_keys.h"
#include "platform/runtime/ui/control.h"
#include "platform/runtime/ui/event.h"
#include "platform/runtime/ui/user_action.h"
#include "platform/runtime/ui/window_view.h"

namespace krv::ui {

class Window {
public:
    explicit Window(std::string caption = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // --- building -------------------------------------------------------------------------
    // Adds a control; returns its number. `parent` is the group, option, sheet or tab holding it.
    int add(ControlType type, std::string useName, std::string text = {}, int parent = 0);
    int controlCount() const { return static_cast<int>(controls_.size()); }
    Control& control(int number);               // throws std::out_of_range for a bad number
    const Control& control(int number) const;
    // The name a person knows control `number` by, for messages: the text of the prompt
    // declared just before it, without its access mark and colon ("GL Account (Inventory)");
    // blank when it has none.
    std::string promptOf(int number) const;
    int number(std::string_view useName) const; // 0 when there is none; case is ignored
    // Shows `binding`'s variable in the control through `picture`.
    void bind(int control, std::shared_ptr<Binding> binding, std::string picture = {});
    ListBox& list(int control);                 // the control's list, made on first use

    int id() const { return id_; }              // unique in the process
    std::string caption;
    std::string procedureName;                  // the procedure running the window
    std::string icon;                           // shown before the caption ("in.ico"); blank for none
    std::string helpTopic;
    Font font;                                  // the controls' own fonts override it
    int x = 0, y = 0, width = 0, height = 0;
    AlertKeys alerts;                           // keys alerted on the whole window

    // Hundredths of a second between Timer events; 0 stops the timer.
    void setTimer(int hundredths);
    // A timer that paces work instead of throttling it: on the real clock the next Timer
    // event comes as soon as the loop is idle, unless input waits (which goes first); on a
    // simulated clock it ticks every `hundredths` as setTimer's does. 0 stops it.
    void paceTimer(int hundredths);
    int timer() const { return timer_; }
    bool timerPaced() const { return timerPaced_; }
    // Counter milliseconds at which the next Timer event is due; -1 without a timer.
    std::int64_t timerDue() const;

    // --- properties -----------------------------------------------------------------------
    // Control 0 is the window itself. Unknown numbers are kept as given, per index.
    std::string property(int control, int number, int index = 0) const;
    void setProperty(int control, int number, std::string_view value, int index = 0);
    std::string property(int control, std::string_view name, int index = 0) const;
    void setProperty(int control, std::string_view name, std::string_view value, int index = 0);

    bool isVisible(int control) const;   // itself, its containers, and its tab is selected
    bool isEnabled(int control) const;   // itself and its containers
    bool canFocus(int control) const;
    int rowsInView(int list) const;                // rows its height holds
    int sheetTab(int sheet, int position) const;   // control number of the sheet's n-th tab; 0 none
    void selectTab(int tab);                       // makes `tab` its sheet's selected tab

    // --- life and events ------------------------------------------------------------------
    void open();
    void close();              // closes at once; the loop's next nextEvent() returns empty
    bool isOpen() const { return open_; }
    std::optional<Event> nextEvent();
    const Event& event() const { return current_; }   // the event being handled

    // Thread-safe: may be called from any thread.
    void post(Event event);
    void post(EventCode code, int control = 0);
    void input(UserAction action);   // a person's input, handled in the loop as if typed
    bool waitForInput(std::int64_t deadlineMs);   // blocks until input or the counter deadline

    void pressKey(int key);    // as if the person pressed it
    void dropWaitingKeys();    // the keys the person pressed that wait to be handled go
    void keepOpen();           // in a CloseWindow handler
    void allowDefault();       // in a PreAlertKey handler

    // --- focus and variables --------------------------------------------------------------
    int focus() const { return focus_; }
    // Puts the focus on `control` and raises Selected; 0 starts the accept-all pass. A control
    // on a tab not shown has its tab chosen first, as the person would choose it.
    void select(int control);
    // Accepts every input control in order (with the acceptingAll() flag set), then raises
    // Completed. The pass stops at a handler that selects a control, at a required control
    // left blank (which gets the focus) and at text the picture rejects.
    void acceptAll();
    bool acceptingAll() const { return acceptAll_ != 0; }

    void display(int control = 0);   // variables into controls (0: all)
    bool update(int control = 0);    // controls back into variables; false if a picture rejected
    // Changes a control's contents and its variable at once.
    void change(int control, std::string_view text);

    WindowView snapshot() const;     // for drawing; call on the window's thread

private:
    using Incoming = std::variant<Event, UserAction>;
    using Local = std::variant<Event, std::function<void()>>;

    void raise(Event event);                       // after the work already queued
    void raise(EventCode code, int control, int key = 0);
    void then(std::function<void()> work);         // after the events queued before it
    void handleAction(const UserAction& action);
    void handleKey(int key);
    bool alerted(int key) const;
    void defaultKeyAction(int key);
    void typeText(const std::string& text);
    void typeOnList(const UserAction& typed);     // typed into an entry that passed the focus on
    void click(const UserAction& action);
    void defaultClick(const UserAction& action);
    void drag(const UserAction& action);
    void choose(const UserAction& action);
    // Leaves the control with the focus (accepting it when touched) and moves to `target`.
    void moveFocus(int target);
    void setFocus(int target);                     // focus and Selected, nothing accepted
    int nextInOrder(int from, int direction) const;
    bool takeBack(int control);                    // contents into the variable, Rejected if not
    void press(int button);
    // Alt+letter: of the visible, enabled controls whose caption marks `letter` with "&", the
    // first chooses its tab, clicks its button, check box or radio, or moves to the field after
    // its prompt; false when none has it.
    bool pressAccessKey(char letter);
    // Chooses tab `number` on its sheet as a click on it does; false when it cannot be chosen.
    bool chooseTab(int number);
    // Chooses the tabs that hide `control`, outermost first, unless it is hidden or disabled
    // itself (or by a container), so that it can take the focus.
    void showTabsOf(int control);
    void acceptAllFrom(int control);
    void stopAcceptAll();
    void finishClose();
    bool timerReady();                             // a Timer event is due now
    bool hasIncoming() const;
    void displayControl(Control& control);

    int id_;
    std::vector<Control> controls_;
    int focus_ = 0;
    int timer_ = 0;
    bool timerPaced_ = false;
    std::int64_t lastTick_ = 0;
    bool open_ = false;
    bool closing_ = false;
    bool keepOpen_ = false;
    bool allowDefault_ = false;
    int acceptAll_ = 0;
    unsigned selections_ = 0;      // counts select() calls, so deferred work sees a handler's choice
    Event current_;
    std::deque<Local> local_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Incoming> incoming_;
};

}  // namespace krv::ui
