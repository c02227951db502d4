/*
 * Plays a person at the desktop from a script: a test chains calls such as in, type, click and
 * answerMessage, each of which queues a Step in steps_, and the object attaches itself to the
 * current Desktop as its user. When a window waits for input the desktop calls awaitInput, and
 * message boxes, popups, file dialogs and calendars call the matching answer method. Each of these
 * takes only the front step, so steps are used strictly in the order they were queued. Any
 * mismatch throws ScriptFailure carrying the next step and the transcript that notice and the
 * answers build up; expectDone afterwards checks that no step was left over.
 */
#include "tests/support/scripted_user.h"

#include <sstream>

#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/keys.h"

namespace krv::test {

namespace {

using ui::UserAction;

// Double quotes, used only in transcript lines and failure texts so that blanks at the ends of a
// name or text show.
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A None icon, and any value the switch does not list, is written as "none".
std::string iconName(ui::MessageIcon icon) {
    switch (icon) {
    case ui::MessageIcon::Exclamation: return "exclamation";
    case ui::MessageIcon::Question: return "question";
    case ui::MessageIcon::Information: return "information";
    case ui::MessageIcon::None: break;
    }
    return "none";
}

// Joins with "|", e.g. {"Yes","No"} gives "Yes|No"; an empty list gives "".
std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) out += (out.empty() ? "" : "|") + part;
    return out;
}

// Only the kind is set here; every other field keeps the default that UserAction gives it.
UserAction action(UserAction::Kind kind) {
    UserAction a;
    a.kind = kind;
    return a;
}

// The one builder behind every click kind: zone Nowhere is a click on the control itself, while
// Row, Header and Divider aim at a part of a list; row and column stay 0 where the zone does not
// use them.
UserAction clickAction(int button, bool twice, int modifiers, ui::ListZone zone, int row, int column) {
    UserAction a = action(UserAction::Kind::Click);
    a.button = button;
    a.doubleClick = twice;
    a.modifiers = modifiers;
    a.zone = zone;
    a.row = row;
    a.column = column;
    return a;
}

}  // namespace

// Owns its clock and puts it in scope through scopedClock_ for as long as this object lives; the
// other constructor uses the caller's clock and installs nothing.
ScriptedUser::ScriptedUser() : ownClock_(std::make_unique<FakeClock>()), clock_(ownClock_.get()) {
    scopedClock_.emplace(*clock_);
    attach();
}

ScriptedUser::ScriptedUser(FakeClock& clock) : clock_(&clock) { attach(); }

// Keeps the user the desktop had, so that the destructor can hand the desktop back and scripted
// users may nest.
void ScriptedUser::attach() {
    ui::Desktop& desktop = ui::Desktop::current();
    previous_ = desktop.attached();
    desktop.setUser(this);
    // The person begins with a press of their own: a failure told to whoever worked this
    // thread before is told to them again.
    ++desktop.pressesTaken;
}

// Restores whoever was attached before, which may be null or another ScriptedUser.
ScriptedUser::~ScriptedUser() { ui::Desktop::current().setUser(previous_); }

// Sets the window that every action, wait and call queued after it belongs to; answers to dialogs
// are not tied to a window.
ScriptedUser& ScriptedUser::in(std::string window) {
    window_ = std::move(window);
    return *this;
}

// The window is captured now, from window_; control and target are names that awaitInput turns
// into control numbers only when the step is taken.
ScriptedUser& ScriptedUser::addAction(std::string control, UserAction a, std::string target) {
    Step step;
    step.kind = Step::Kind::Action;
    step.window = window_;
    step.control = std::move(control);
    step.target = std::move(target);
    step.action = std::move(a);
    steps_.push_back(std::move(step));
    return *this;
}

// Only typing sets replace; the other action kinds leave it at its default.
ScriptedUser& ScriptedUser::type(std::string control, std::string text) {
    UserAction a = action(UserAction::Kind::Type);
    a.text = std::move(text);
    a.replace = true;
    return addAction(std::move(control), std::move(a));
}

// A key press names no control, so awaitInput looks nothing up for it.
ScriptedUser& ScriptedUser::press(int key) {
    UserAction a = action(UserAction::Kind::Key);
    a.key = key;
    return addAction({}, std::move(a));
}

ScriptedUser& ScriptedUser::click(std::string control, int modifiers) {
    return addAction(std::move(control), clickAction(ui::key::mouseLeft, false, modifiers, ui::ListZone::Nowhere, 0, 0));
}

ScriptedUser& ScriptedUser::doubleClick(std::string control) {
    return addAction(std::move(control), clickAction(ui::key::mouseLeft, true, 0, ui::ListZone::Nowhere, 0, 0));
}

// Besides the control, the right click carries a mouse position that the plain clicks leave at its
// default.
ScriptedUser& ScriptedUser::rightClick(std::string control, int mouseX, int mouseY) {
    UserAction a = clickAction(ui::key::mouseRight, false, 0, ui::ListZone::Nowhere, 0, 0);
    a.mouseX = mouseX;
    a.mouseY = mouseY;
    return addAction(std::move(control), std::move(a));
}

ScriptedUser& ScriptedUser::clickRow(std::string list, int row, int column, int modifiers) {
    return addAction(std::move(list), clickAction(ui::key::mouseLeft, false, modifiers, ui::ListZone::Row, row, column));
}

ScriptedUser& ScriptedUser::doubleClickRow(std::string list, int row, int column) {
    return addAction(std::move(list), clickAction(ui::key::mouseLeft, true, 0, ui::ListZone::Row, row, column));
}

ScriptedUser& ScriptedUser::rightClickRow(std::string list, int row, int column) {
    return addAction(std::move(list), clickAction(ui::key::mouseRight, false, 0, ui::ListZone::Row, row, column));
}

ScriptedUser& ScriptedUser::clickHeader(std::string list, int column, int modifiers) {
    return addAction(std::move(list), clickAction(ui::key::mouseLeft, false, modifiers, ui::ListZone::Header, 0, column));
}

ScriptedUser& ScriptedUser::doubleClickDivider(std::string list, int column) {
    return addAction(std::move(list), clickAction(ui::key::mouseLeft, true, 0, ui::ListZone::Divider, 0, column));
}

// The drop always aims at column 1 of the target; target is the name of a control in the same
// window, looked up when the step is taken.
ScriptedUser& ScriptedUser::drag(std::string list, int row, std::string target, int targetRow, int modifiers) {
    UserAction a = action(UserAction::Kind::Drag);
    a.row = row;
    a.targetRow = targetRow;
    a.targetColumn = 1;
    a.modifiers = modifiers;
    return addAction(std::move(list), std::move(a), std::move(target));
}

ScriptedUser& ScriptedUser::chooseTab(std::string tab) {
    return addAction(std::move(tab), action(UserAction::Kind::ChooseTab));
}

ScriptedUser& ScriptedUser::choose(std::string dropList, int row) {
    UserAction a = action(UserAction::Kind::Choose);
    a.row = row;
    return addAction(std::move(dropList), std::move(a));
}

ScriptedUser& ScriptedUser::hover(std::string control, bool inside) {
    UserAction a = action(UserAction::Kind::Hover);
    a.inside = inside;
    return addAction(std::move(control), std::move(a));
}

ScriptedUser& ScriptedUser::close() { return addAction({}, action(UserAction::Kind::Close)); }

ScriptedUser& ScriptedUser::resize(int width, int height) {
    UserAction a = action(UserAction::Kind::Resize);
    a.width = width;
    a.height = height;
    return addAction({}, std::move(a));
}

ScriptedUser& ScriptedUser::scroll(std::string list, int firstRow) {
    UserAction a = action(UserAction::Kind::Scroll);
    a.row = firstRow;
    return addAction(std::move(list), std::move(a));
}

ScriptedUser& ScriptedUser::design(std::string surface, std::string command) {
    UserAction a = action(UserAction::Kind::Design);
    a.text = std::move(command);
    return addAction(std::move(surface), std::move(a));
}

ScriptedUser& ScriptedUser::focusOn(std::string control) {
    return addAction(std::move(control), action(UserAction::Kind::Focus));
}

// Zero or negative ticks queue nothing; otherwise one step stands for all of them and awaitInput
// counts it down one tick per call.
ScriptedUser& ScriptedUser::waitTicks(int ticks) {
    Step step;
    step.kind = Step::Kind::Wait;
    step.window = window_;
    step.number = ticks;
    if (ticks > 0) steps_.push_back(std::move(step));
    return *this;
}

// The call runs when the window asks for input and this step is at the front, i.e. after
// everything queued before it has been used.
ScriptedUser& ScriptedUser::meanwhile(std::function<void()> call) {
    Step step;
    step.kind = Step::Kind::Call;
    step.window = window_;
    step.call = std::move(call);
    steps_.push_back(std::move(step));
    return *this;
}

// Answers are matched by kind only, at the moment the dialog opens, and never by window.
ScriptedUser& ScriptedUser::addAnswer(Step step) {
    steps_.push_back(std::move(step));
    return *this;
}

ScriptedUser& ScriptedUser::answerMessage(std::string textContains, int button) {
    Step step;
    step.kind = Step::Kind::Message;
    step.text = std::move(textContains);
    step.number = button;
    return addAnswer(std::move(step));
}

ScriptedUser& ScriptedUser::answerPopup(int item) {
    Step step;
    step.kind = Step::Kind::Popup;
    step.number = item;
    return addAnswer(std::move(step));
}

// The number -1 tells popup to find the item by its text instead of its number.
ScriptedUser& ScriptedUser::answerPopup(std::string itemText) {
    Step step;
    step.kind = Step::Kind::Popup;
    step.number = -1;
    step.text = std::move(itemText);
    return addAnswer(std::move(step));
}

ScriptedUser& ScriptedUser::answerFile(std::string fileName) {
    Step step;
    step.kind = Step::Kind::File;
    step.fileName = std::move(fileName);
    return addAnswer(std::move(step));
}

// fileName is left empty, so fileDialog returns no file and the dialog counts as cancelled.
ScriptedUser& ScriptedUser::cancelFile() {
    Step step;
    step.kind = Step::Kind::File;
    return addAnswer(std::move(step));
}

ScriptedUser& ScriptedUser::answerCalendar(long date) {
    Step step;
    step.kind = Step::Kind::Calendar;
    step.date = date;
    return addAnswer(std::move(step));
}

// Describes a step for failure texts, e.g. a type step in Items on control ID with BOLT gives: in
// "Items": type ID "BOLT".
std::string ScriptedUser::Step::describe() const {
    switch (kind) {
    case Kind::Action: {
        // Indexed by the value of UserAction::Kind, so the order here has to follow the order in
        // which that enum declares its kinds.
        static const char* const names[] = {"key",   "type",  "click",  "drag",   "choose tab", "choose",
                                            "hover", "close", "resize", "scroll", "design",     "focus on"};
        std::string text = std::string("in ") + quoted(window) + ": " + names[static_cast<int>(action.kind)];
        if (!control.empty()) text += " " + control;
        if (action.kind == UserAction::Kind::Key) text += " " + std::to_string(action.key);
        if (action.kind == UserAction::Kind::Type) text += " " + quoted(action.text);
        if (!target.empty()) text += " onto " + target;
        return text;
    }
    case Kind::Wait: return "in " + quoted(window) + ": wait " + std::to_string(number) + " timer ticks";
    case Kind::Call: return "in " + quoted(window) + ": something happens meanwhile";
    case Kind::Message: return "answer message containing " + quoted(text) + " with button " + std::to_string(number);
    case Kind::Popup: return number >= 0 ? "answer popup with item " + std::to_string(number) : "answer popup with " + quoted(text);
    case Kind::File: return fileName ? "answer file dialog with " + quoted(*fileName) : "cancel file dialog";
    case Kind::Calendar: return "answer calendar with " + std::to_string(date);
    }
    return {};
}

// A step's window matches either the procedure name or the caption, compared clipped and ignoring
// case.
bool ScriptedUser::names(const ui::Window& window, const std::string& name) {
    return compareClippedNoCase(window.procedureName, name) == 0 || compareClippedNoCase(window.caption, name) == 0;
}

// Always throws, so no caller goes on after fail; the text adds the front step (the one that could
// not be taken) and the whole transcript.
void ScriptedUser::fail(const std::string& message) {
    std::string text = message;
    if (!steps_.empty()) text += "\nnext step: " + steps_.front().describe();
    text += "\ntranscript:\n" + transcriptText();
    throw ScriptFailure(text);
}

// Moves the fake clock up to the window's timer; a timer already due advances it by 0, so the
// clock never runs backwards.
void ScriptedUser::advanceToTick(ui::Window& window) {
    std::int64_t wait = window.timerDue() - clock_->milliseconds();
    clock_->advance(wait > 0 ? wait : 0);
}

// Called each time a window waits for input, and each call uses at most one step (a Call step
// excepted).
void ScriptedUser::awaitInput(ui::Window& window) {
    std::string shown = quoted(window.procedureName.empty() ? window.caption : window.procedureName);
    // Only the front step is looked at: a step meant for another window is not skipped over but
    // left where it is.
    if (!steps_.empty() && names(window, steps_.front().window)) {
        Step& step = steps_.front();
        // The call is moved out and popped before it runs, so that anything it triggers sees the
        // next step; the recursion then answers this same wait for input.
        if (step.kind == Step::Kind::Call) {
            const std::function<void()> call = std::move(step.call);
            steps_.pop_front();
            call();
            awaitInput(window);
            return;
        }
        // A wait needs a running timer: each call lets one tick pass and drops the step only once
        // its count reaches 0.
        if (step.kind == Step::Kind::Wait) {
            if (window.timer() <= 0) fail("window " + shown + " has no timer to wait for");
            advanceToTick(window);
            if (--step.number <= 0) steps_.pop_front();
            return;
        }
        // Turns control names into numbers; window.number gives 0 for a name the window lacks, and
        // that fails the script.
        if (step.kind == Step::Kind::Action) {
            UserAction a = step.action;
            if (!step.control.empty()) {
                a.control = window.number(step.control);
                if (a.control == 0) fail("window " + shown + " has no control " + step.control);
            }
            if (!step.target.empty()) {
                a.target = window.number(step.target);
                if (a.target == 0) fail("window " + shown + " has no control " + step.target);
            }
            // Hovering is exempt from these checks, so a script may move over hidden or disabled
            // controls.
            for (int n : {a.control, a.target}) {
                if (n == 0 || a.kind == UserAction::Kind::Hover) continue;
                // A person cannot work a control they cannot see or use: the script is wrong.
                if (!window.isVisible(n)) fail("control " + window.control(n).useName + " of window " + shown + " is hidden");
                if (!window.isEnabled(n)) fail("control " + window.control(n).useName + " of window " + shown + " is disabled");
            }
            // The step is popped before input runs, so that a message or popup raised during input
            // finds its answer at the front.
            steps_.pop_front();
            window.input(std::move(a));
            return;
        }
    }
    // With no step for this window, a running timer lets time pass, so timer-driven windows carry
    // on without script steps.
    if (window.timer() > 0) {
        advanceToTick(window);
        return;
    }
    fail(steps_.empty() ? "the script ran out while window " + shown + " waits for input"
                        : "window " + shown + " waits for input, but the script's next step is not for it");
}

// Pops the front step when it has the asked-for kind and fails otherwise; the callers have already
// logged "unanswered" before they reach this.
ScriptedUser::Step ScriptedUser::takeAnswer(Step::Kind kind, const std::string& shown) {
    if (steps_.empty() || steps_.front().kind != kind) fail("unexpected " + shown);
    Step step = std::move(steps_.front());
    steps_.pop_front();
    return step;
}

// Besides its kind, the front step must have its text somewhere in the message text, so an empty
// expected text matches any message.
int ScriptedUser::messageBox(const ui::MessageRequest& request) {
    std::string shown = "message " + quoted(request.title) + " " + iconName(request.icon) + " " + quoted(request.text) +
                        " buttons " + quoted(joined(request.buttons)) + " default " + std::to_string(request.defaultButton);
    if (steps_.empty() || steps_.front().kind != Step::Kind::Message ||
        request.text.find(steps_.front().text) == std::string::npos) {
        transcript_.push_back(shown + " -> unanswered");
        fail("unexpected " + shown);
    }
    Step step = takeAnswer(Step::Kind::Message, shown);
    // Accepts 0 up to the number of buttons: with Yes|No, 0, 1 and 2 pass and 3 fails.
    if (step.number < 0 || step.number > static_cast<int>(request.buttons.size()))
        fail("button " + std::to_string(step.number) + " does not exist on " + shown);
    transcript_.push_back(shown + " -> " + std::to_string(step.number));
    // Each answered message is kept, with the button chosen, for the test to inspect later.
    messages_.push_back({request, step.number});
    return step.number;
}

int ScriptedUser::popup(const ui::PopupRequest& request) {
    std::string shown = "popup " + quoted(request.menu);
    if (steps_.empty() || steps_.front().kind != Step::Kind::Popup) {
        transcript_.push_back(shown + " -> unanswered");
        fail("unexpected " + shown);
    }
    Step step = takeAnswer(Step::Kind::Popup, shown);
    int chosen = step.number;
    // When matching by text the last non-separator item that matches wins, and 0 means no item
    // matched.
    if (chosen < 0) {
        chosen = 0;
        for (const ui::PopupItem& item : request.items) {
            if (!item.separator && compareClippedNoCase(item.text, step.text) == 0) chosen = item.number;
        }
        if (chosen == 0) fail(shown + " has no item " + quoted(step.text));
    }
    // Choosing a disabled item fails the script, as a person could not pick it.
    for (const ui::PopupItem& item : request.items) {
        if (item.number == chosen && chosen != 0 && item.disabled)
            fail("item " + std::to_string(chosen) + " " + quoted(item.text) + " is disabled in " + shown);
    }
    // The bound is the highest item number rather than the count: with items numbered 1 to 3,
    // choosing 5 fails.
    int items = 0;
    for (const ui::PopupItem& item : request.items) items = std::max(items, item.number);
    if (chosen > items) fail(shown + " has no item " + std::to_string(chosen));
    transcript_.push_back(shown + " -> " + std::to_string(chosen));
    return chosen;
}

// Logs the answer, either a quoted file name or cancel, and returns the step's optional name
// unchanged.
std::optional<std::string> ScriptedUser::fileDialog(const ui::FileRequest& request) {
    std::string shown = std::string(request.save ? "save" : "open") + " file dialog " + quoted(request.title) + " " +
                        quoted(request.fileName);
    if (steps_.empty() || steps_.front().kind != Step::Kind::File) {
        transcript_.push_back(shown + " -> unanswered");
        fail("unexpected " + shown);
    }
    Step step = takeAnswer(Step::Kind::File, shown);
    transcript_.push_back(shown + " -> " + (step.fileName ? quoted(*step.fileName) : "cancel"));
    return step.fileName;
}

// The date is returned exactly as the script gave it; the date the request showed appears only in
// the transcript.
long ScriptedUser::calendar(const ui::CalendarRequest& request) {
    std::string shown = "calendar " + quoted(request.title) + " " + std::to_string(request.date);
    if (steps_.empty() || steps_.front().kind != Step::Kind::Calendar) {
        transcript_.push_back(shown + " -> unanswered");
        fail("unexpected " + shown);
    }
    Step step = takeAnswer(Step::Kind::Calendar, shown);
    transcript_.push_back(shown + " -> " + std::to_string(step.date));
    return step.date;
}

// A notice without a name falls back to its text; an empty cursor text is logged as "arrow".
void ScriptedUser::notice(const ui::Notice& notice) {
    std::string name = notice.name.empty() ? notice.text : notice.name;
    switch (notice.kind) {
    case ui::NoticeKind::WindowOpened: transcript_.push_back("open " + name + " " + quoted(notice.text)); return;
    case ui::NoticeKind::WindowClosed: transcript_.push_back("close " + name + " " + quoted(notice.text)); return;
    case ui::NoticeKind::Beep: transcript_.push_back("beep " + std::to_string(notice.value)); return;
    case ui::NoticeKind::Cursor:
        transcript_.push_back("cursor " + (notice.text.empty() ? std::string("arrow") : notice.text));
        return;
    case ui::NoticeKind::Help: transcript_.push_back("help " + notice.text); return;
    }
}

// One transcript entry per line, in the order the entries were recorded.
std::string ScriptedUser::transcriptText() const {
    std::string text;
    for (const std::string& line : transcript_) text += line + "\n";
    return text;
}

// Meant to be called after the code under test returns: it throws and lists every step still
// queued, followed by the transcript.
void ScriptedUser::expectDone() const {
    if (steps_.empty()) return;
    std::string text = "steps never taken:";
    for (const Step& step : steps_) text += "\n  " + step.describe();
    text += "\ntranscript:\n" + transcriptText();
    throw ScriptFailure(text);
}

}  // namespace krv::test
