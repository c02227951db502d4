/*
 * Implements the window model: controls in declaration order, their properties, visibility through
 * parents and sheet tabs, the event loop, and moving values between bound variables and control
 * text. nextEvent() draws from two queues. It takes local_ first, which holds events raised and
 * work queued on the window's own thread. Then it takes incoming_, which holds events and user
 * actions posted from any thread under mutex_. Only when both are empty does it fire the timer,
 * and failing that it redraws and waits for input. close() only marks the window, and the loop's
 * next call tears it down. display() pushes variables through pictures into controls, and
 * update()/takeBack() read the text back, raising Rejected when it does not fit.
 */
#include "platform/runtime/ui/window.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/input_wait.h"
#include "platform/runtime/ui/desktop.h"
#include "platform/runtime/ui/property.h"

namespace krv::ui {

namespace {

// Shared by every window in the process. The atomic pre-increment in the constructor gives windows
// built on different threads distinct ids, starting at 1.
std::atomic<int> lastWindowId{0};

// How far a progress control has come, in per cent of its range (0 to 100).
long progressShare(const Control& c) {
    // A range with no width (high not above low) reads as 0 instead of dividing by zero.
    if (c.rangeHigh <= c.rangeLow) return 0;
    // Example: range 10..30 with progress 25 gives done 15 and 15*100/20 = 75. Progress 40 is
    // clamped to 30 and gives 100; the integer division truncates.
    const long done = std::clamp(c.progress, c.rangeLow, c.rangeHigh) - c.rangeLow;
    return done * 100 / (c.rangeHigh - c.rangeLow);
}

// Flags read back as "1" or blank. isSet maps blank and "0" to false and any other text to true,
// so a flag read back and written again keeps its value.
std::string flag(bool value) { return value ? "1" : ""; }
bool isSet(std::string_view value) { return !clip(value).empty() && clip(value) != "0"; }
long number(std::string_view value) { return static_cast<long>(leadingNumber(value)); }

}  // namespace

Window::Window(std::string caption) : caption(std::move(caption)), id_(++lastWindowId) {}

Window::~Window() {
    // A window never opened, or already through finishClose, has nothing to undo.
    if (!open_) return;
    // Left open by its procedure (or by an error unwinding it): closed as if by the loop.
    open_ = false;
    // Same steps as finishClose, but the notice goes only when a user is attached, so the
    // destructor does not require one.
    Desktop& desktop = Desktop::current();
    desktop.remove(this);
    if (UserSeam* user = desktop.attached()) user->notice({NoticeKind::WindowClosed, caption, procedureName, 0});
    if (Window* below = desktop.top()) below->post(EventCode::GainFocus);
}

int Window::add(ControlType type, std::string useName, std::string text, int parent) {
    Control c;
    // A control's number is its position from 1, so control N lives at controls_[N-1]. Controls
    // are only appended here, so a number stays valid.
    c.number = controlCount() + 1;
    c.type = type;
    c.useName = std::move(useName);
    c.text = std::move(text);
    c.parent = parent;
    // List-bearing types get their ListBox now; list() makes one on first use for any other
    // control.
    if (hasRows(type)) c.list = std::make_unique<ListBox>();
    controls_.push_back(std::move(c));
    return controlCount();
}

Control& Window::control(int number) {
    // Control 0 means the window only in the property methods; here it is out of range like any
    // other bad number.
    if (number < 1 || number > controlCount()) throw std::out_of_range("no control " + std::to_string(number));
    return controls_[number - 1];
}

const Control& Window::control(int number) const {
    if (number < 1 || number > controlCount()) throw std::out_of_range("no control " + std::to_string(number));
    return controls_[number - 1];
}

std::string Window::promptOf(int number) const {
    // Only the control declared just before counts, and only when it is a Prompt, so control 1
    // never has one.
    if (number < 2 || number > controlCount() || control(number - 1).type != ControlType::Prompt) return {};
    std::string name;
    const std::string& text = control(number - 1).text;
    // Trace of "&GL Account:": the '&' is skipped, giving "GL Account:", and the trim below gives
    // "GL Account". "A && B" keeps the first '&' and skips the second, giving "A & B". A lone '&'
    // at the end is kept.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&') continue;
        name += text[i];
        if (text[i] == '&') ++i;   // "&&" stands for one
    }
    while (!name.empty() && (name.back() == ':' || name.back() == ' ')) name.pop_back();
    return name;
}

int Window::number(std::string_view useName) const {
    for (const Control& c : controls_) {
        // Compares clipped text ignoring case; when names repeat, the first declared wins.
        if (compareClippedNoCase(c.useName, useName) == 0) return c.number;
    }
    return 0;
}

void Window::bind(int number, std::shared_ptr<Binding> binding, std::string picture) {
    Control& c = control(number);
    c.binding = std::move(binding);
    c.picture = std::move(picture);
    // A closed window shows the value when open() displays all controls; an open one shows it at
    // once.
    if (open_) displayControl(c);
}

ListBox& Window::list(int number) {
    Control& c = control(number);
    if (!c.list) c.list = std::make_unique<ListBox>();
    return *c.list;
}

void Window::setTimer(int hundredths) {
    // Negative intervals stop the timer like 0. Pacing is cleared here, so paceTimer must set it
    // after this call.
    timer_ = hundredths > 0 ? hundredths : 0;
    timerPaced_ = false;
    // Restarts the interval from now, so the first Timer event comes a full interval later.
    lastTick_ = krv::clock().milliseconds();
}

void Window::paceTimer(int hundredths) {
    setTimer(hundredths);
    // A paced timer of 0 stays stopped and unpaced.
    timerPaced_ = timer_ > 0;
}

bool Window::hasIncoming() const {
    // incoming_ is shared with posting threads, so every read of it takes mutex_.
    std::lock_guard lock(mutex_);
    return !incoming_.empty();
}

bool Window::timerReady() {
    if (timer_ <= 0) return false;
    // On the real clock a paced timer is due whenever nothing waits. Polling first lets input that
    // arrived meanwhile win. On a simulated clock it falls through to the interval test.
    if (timerPaced_ && !krv::clock().simulated()) {
        // Input the person gave meanwhile is handled before the next step.
        Desktop::current().user().pollInput(*this);
        return !hasIncoming();
    }
    return krv::clock().milliseconds() >= timerDue();
}

// Example: lastTick_ 5000 ms and timer_ 50 hundredths give a due time of 5000 + 500 = 5500.
std::int64_t Window::timerDue() const { return timer_ > 0 ? lastTick_ + std::int64_t{timer_} * 10 : -1; }

// --- properties ---------------------------------------------------------------------------

std::string Window::property(int number, int which, int index) const {
    if (number == 0) {
        // Font properties are tried first, so a font property number never reaches the switch.
        if (auto value = fontProperty(font, which)) return *value;
        switch (which) {
        case prop::text: return caption;
        case prop::x: return std::to_string(x);
        case prop::y: return std::to_string(y);
        case prop::width: return std::to_string(width);
        case prop::height: return std::to_string(height);
        case prop::timer: return std::to_string(timer_);
        case prop::helpTopic: return helpTopic;
        default: return {};
        }
    }
    // Throws std::out_of_range for a bad control number.
    const Control& c = control(number);
    if (auto value = fontProperty(c.font, which)) return *value;
    switch (which) {
    case prop::text: return c.text;
    case prop::x: return std::to_string(c.x);
    case prop::y: return std::to_string(c.y);
    case prop::width: return std::to_string(c.width);
    case prop::height: return std::to_string(c.height);
    case prop::hide: return flag(c.hide);
    case prop::disable: return flag(c.disable);
    case prop::touched: return flag(c.touched);
    case prop::required: return flag(c.required);
    case prop::upper: return flag(c.upper);
    case prop::capitalise: return flag(c.capitalise);
    case prop::selStart: return std::to_string(c.selStart);
    case prop::selEnd: return std::to_string(c.selEnd);
    case prop::tip: return c.tip;
    case prop::readOnly: return flag(c.readOnly);
    case prop::isDefault: return flag(c.isDefault);
    case prop::skip: return flag(c.skip);
    case prop::helpTopic: return c.helpTopic;
    case prop::dragId: return c.dragId;
    case prop::dropId: return c.dropId;
    case prop::dropCursor: return c.dropCursor;
    case prop::checked: return flag(c.checked);
    case prop::picture: return c.picture;
    case prop::step: return std::to_string(c.step);
    case prop::cursor: return c.cursor;
    case prop::icon: return c.icon;
    case prop::progress: return std::to_string(c.progress);
    case prop::rangeLow: return std::to_string(c.rangeLow);
    case prop::rangeHigh: return std::to_string(c.rangeHigh);
    default: break;
    }
    // Checked before the list branch, so a sheet's selected reports its tab position, not a list
    // row.
    if (c.type == ControlType::Sheet && which == prop::selected) return std::to_string(c.sheetSelected);
    // List properties apply only to controls with a ListBox; for others these numbers fall through
    // to the numbered map.
    if (c.list) {
        const ListBox& l = *c.list;
        switch (which) {
        case prop::selected: return std::to_string(l.selected);
        case prop::items: return std::to_string(l.rowCount());
        case prop::mouseDownRow: return std::to_string(l.mouseDownRow);
        case prop::mouseDownColumn: return std::to_string(l.mouseDownColumn);
        case prop::mouseUpRow: return std::to_string(l.mouseUpRow);
        case prop::mouseUpColumn: return std::to_string(l.mouseUpColumn);
        case prop::header: return l.header(index);
        case prop::columnWidth:
            // Columns count from 1; an index outside the list's columns reads blank.
            return index >= 1 && index <= l.columnCount() ? std::to_string(l.format().columns[index - 1].width) : "";
        case prop::groupHeader:
            return index >= 1 && index <= static_cast<int>(l.format().groups.size()) ? l.format().groups[index - 1].header : "";
        case prop::format: return l.formatText();
        default: break;
        }
    }
    // Any number not handled above reads what setProperty stored for that number and index, or
    // blank if nothing was stored.
    auto it = c.numbered.find({which, index});
    return it == c.numbered.end() ? std::string() : it->second;
}

void Window::setProperty(int number, int which, std::string_view value, int index) {
    if (number == 0) {
        // A true return means the font took the value, so nothing else is touched.
        if (setFontProperty(font, which, value)) return;
        switch (which) {
        case prop::text: caption = std::string(value); return;
        case prop::x: x = static_cast<int>(krv::ui::number(value)); return;
        case prop::y: y = static_cast<int>(krv::ui::number(value)); return;
        case prop::width: width = static_cast<int>(krv::ui::number(value)); return;
        case prop::height: height = static_cast<int>(krv::ui::number(value)); return;
        // Goes through setTimer so the interval restarts and pacing is cleared.
        case prop::timer: setTimer(static_cast<int>(krv::ui::number(value))); return;
        case prop::helpTopic: helpTopic = std::string(value); return;
        default: return;
        }
    }
    Control& c = control(number);
    if (setFontProperty(c.font, which, value)) return;
    // Parsed once for every case; text properties simply ignore it.
    int n = static_cast<int>(krv::ui::number(value));
    switch (which) {
    case prop::text: c.text = std::string(value); return;
    case prop::x: c.x = n; return;
    case prop::y: c.y = n; return;
    case prop::width: c.width = n; return;
    case prop::height: c.height = n; return;
    case prop::hide: c.hide = isSet(value); return;
    case prop::disable: c.disable = isSet(value); return;
    case prop::touched: c.touched = isSet(value); return;
    case prop::required: c.required = isSet(value); return;
    case prop::upper: c.upper = isSet(value); return;
    case prop::capitalise: c.capitalise = isSet(value); return;
    case prop::selStart: c.selStart = n; return;
    case prop::selEnd: c.selEnd = n; return;
    case prop::tip: c.tip = std::string(value); return;
    case prop::readOnly: c.readOnly = isSet(value); return;
    case prop::isDefault: c.isDefault = isSet(value); return;
    case prop::skip: c.skip = isSet(value); return;
    case prop::helpTopic: c.helpTopic = std::string(value); return;
    case prop::dragId: c.dragId = std::string(value); return;
    case prop::dropId: c.dropId = std::string(value); return;
    case prop::dropCursor: c.dropCursor = std::string(value); return;
    case prop::checked: c.checked = isSet(value); return;
    case prop::picture: c.picture = std::string(value); return;
    case prop::step: c.step = n; return;
    case prop::cursor: c.cursor = std::string(value); return;
    case prop::icon: c.icon = std::string(value); return;
    case prop::progress: c.progress = n; return;
    case prop::rangeLow: c.rangeLow = n; return;
    case prop::rangeHigh: c.rangeHigh = n; return;
    default: break;
    }
    // Selecting on a sheet picks its n-th tab by position. A position with no tab changes nothing,
    // and nothing is stored in the numbered map.
    if (c.type == ControlType::Sheet && which == prop::selected) {
        if (int tab = sheetTab(number, n)) selectTab(tab);
        return;
    }
    if (c.list) {
        ListBox& l = *c.list;
        switch (which) {
        case prop::selected: l.selected = n; return;
        case prop::mouseDownRow: l.mouseDownRow = n; return;
        case prop::mouseDownColumn: l.mouseDownColumn = n; return;
        case prop::mouseUpRow: l.mouseUpRow = n; return;
        case prop::mouseUpColumn: l.mouseUpColumn = n; return;
        case prop::header: l.setHeader(index, std::string(value)); return;
        case prop::columnWidth: l.setColumnWidth(index, n); return;
        case prop::groupHeader: l.setGroupHeader(index, std::string(value)); return;
        case prop::format: l.setFormat(value); return;
        // The list receives the text, and the break lets it also be stored so that reading it back
        // returns what was given.
        case prop::from: l.setFrom(std::string(value)); break;   // also kept as given below
        default: break;
        }
    }
    // Keyed by (number, index), so the same property at different indexes keeps separate values.
    c.numbered[{which, index}] = std::string(value);
}

std::string Window::property(int control, std::string_view name, int index) const {
    // An unknown name reads blank, and writing one does nothing.
    auto which = propertyNumber(name);
    return which ? property(control, *which, index) : std::string();
}

void Window::setProperty(int control, std::string_view name, std::string_view value, int index) {
    if (auto which = propertyNumber(name)) setProperty(control, *which, value, index);
}

// --- visibility ---------------------------------------------------------------------------

int Window::sheetTab(int sheet, int position) const {
    int seen = 0;
    for (const Control& c : controls_) {
        // Counts only Tab controls whose parent is this sheet, in declaration order.
        // Short-circuiting increments `seen` only for those tabs. A position of 0 or less never
        // matches and gives 0.
        if (c.parent == sheet && c.type == ControlType::Tab && ++seen == position) return c.number;
    }
    return 0;
}

void Window::selectTab(int tab) {
    const Control& t = control(tab);
    // Not a tab, or a tab outside any sheet: nothing changes.
    if (t.type != ControlType::Tab || t.parent == 0) return;
    Control& sheet = control(t.parent);
    // Walks positions 1, 2, … until sheetTab gives 0 and stores the position of `tab`, not its
    // control number.
    for (int position = 1, n = sheetTab(sheet.number, 1); n != 0; n = sheetTab(sheet.number, ++position)) {
        if (n == tab) sheet.sheetSelected = position;
    }
}

bool Window::isVisible(int number) const {
    const Control& c = control(number);
    if (c.hide) return false;
    if (c.parent == 0) return true;
    const Control& p = control(c.parent);
    // A control inside a tab is hidden when that tab is not the one its sheet has selected.
    if (p.type == ControlType::Tab && p.parent != 0 && sheetTab(p.parent, control(p.parent).sheetSelected) != p.number)
        return false;
    // Recursion up the parent chain, so any hidden ancestor hides the control. The chain must end
    // at parent 0.
    return isVisible(p.number);
}

bool Window::isEnabled(int number) const {
    const Control& c = control(number);
    if (c.disable) return false;
    // Disabling any ancestor disables every control under it.
    return c.parent == 0 || isEnabled(c.parent);
}

bool Window::canFocus(int number) const {
    return takesFocus(control(number).type) && isVisible(number) && isEnabled(number);
}

// --- life ---------------------------------------------------------------------------------

void Window::open() {
    // Opening an open window does nothing.
    if (open_) return;
    Desktop& desktop = Desktop::current();
    // Asked before add, so `below` is the window that was on top before this one.
    if (Window* below = desktop.top()) below->post(EventCode::LoseFocus);
    desktop.add(this);
    open_ = true;
    closing_ = false;
    // The timer interval counts from opening.
    lastTick_ = krv::clock().milliseconds();
    // Controls show their variables before OpenWindow is handled.
    display();
    desktop.user().notice({NoticeKind::WindowOpened, caption, procedureName, 0});
    raise(EventCode::OpenWindow, 0);
    raise(EventCode::GainFocus, 0);
    // The focus move is queued as work behind OpenWindow and GainFocus, so it runs only after the
    // loop has returned both events. 0 from nextInOrder means no control to focus.
    if (int first = nextInOrder(0, 1)) then([this, first] { setFocus(first); });
}

void Window::close() {
    // Only marks the window; nextEvent() does the teardown, so the current handler finishes first.
    if (open_) closing_ = true;
}

void Window::finishClose() {
    open_ = false;
    closing_ = false;
    // Events and work still queued are dropped, and so is posted input, under the lock because
    // other threads may be posting.
    local_.clear();
    {
        std::lock_guard lock(mutex_);
        incoming_.clear();
    }
    Desktop& desktop = Desktop::current();
    desktop.remove(this);
    desktop.user().notice({NoticeKind::WindowClosed, caption, procedureName, 0});
    // The window now on top gets GainFocus in its incoming queue and sees it when its own loop
    // runs again.
    if (Window* below = desktop.top()) below->post(EventCode::GainFocus);
}

void Window::keepOpen() { keepOpen_ = true; }

void Window::allowDefault() { allowDefault_ = true; }

std::optional<Event> Window::nextEvent() {
    if (!open_) return std::nullopt;
    for (;;) {
        // Checked on every pass, so anything still queued after close() is discarded by
        // finishClose.
        if (closing_) {
            finishClose();
            return std::nullopt;
        }
        // Local events and work go before new input, so what handling raised is seen first. Work
        // runs inline and the loop continues, so work can queue more events.
        if (!local_.empty()) {
            Local item = std::move(local_.front());
            local_.pop_front();
            if (auto* work = std::get_if<std::function<void()>>(&item)) {
                (*work)();
                continue;
            }
            current_ = std::get<Event>(item);
            return current_;
        }
        std::optional<Incoming> item;
        {
            std::lock_guard lock(mutex_);
            if (!incoming_.empty()) {
                item = std::move(incoming_.front());
                incoming_.pop_front();
            }
        }
        if (item) {
            if (auto* action = std::get_if<UserAction>(&*item)) {
                // A user action becomes local events or work through handleAction, which the next
                // pass picks up.
                handleAction(*action);
                continue;
            }
            current_ = std::get<Event>(*item);
            // The handler sees CloseWindow first. The queued work runs on the next call and closes
            // unless keepOpen() was called. Resetting keepOpen_ both before and after means one
            // keepOpen() saves only one CloseWindow.
            if (current_.code == EventCode::CloseWindow) {
                keepOpen_ = false;
                then([this] {
                    if (!keepOpen_) closing_ = true;
                    keepOpen_ = false;
                });
            }
            return current_;
        }
        // The timer fires only when both queues are empty. lastTick_ is taken at firing time, so a
        // tick due at 5500 but fired at 5520 makes the next one due at 6020 for a 50 interval.
        if (timerReady()) {
            lastTick_ = krv::clock().milliseconds();
            current_ = Event();
            current_.code = EventCode::Timer;
            return current_;
        }
        // Idle: controls are refreshed before the wait so the person sees current values.
        display();
        beforeInputWait();
        Desktop& desktop = Desktop::current();
        desktop.inputAnswered = desktop.inputTaken;
        // Whatever the user seam delivers, the loop checks every source again.
        desktop.user().awaitInput(*this);
    }
}

void Window::post(Event event) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(event));
    }
    // Notifying after unlocking wakes a waitForInput blocked on wake_.
    wake_.notify_all();
}

void Window::post(EventCode code, int control) {
    Event event;
    event.code = code;
    event.control = control;
    post(std::move(event));
}

void Window::dropWaitingKeys() {
    std::lock_guard lock(mutex_);
    // Only waiting key presses go; posted events and other actions stay, in order.
    std::erase_if(incoming_, [](const Incoming& item) {
        const auto* action = std::get_if<UserAction>(&item);
        return action && action->kind == UserAction::Kind::Key;
    });
}

void Window::input(UserAction action) {
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(action));
    }
    wake_.notify_all();
}

bool Window::waitForInput(std::int64_t deadlineMs) {
    std::unique_lock lock(mutex_);
    // The predicate is tested under mutex_, so an input pushed between the check and the wait
    // still wakes it.
    return krv::clock().waitUntil(wake_, lock, deadlineMs, [this] { return !incoming_.empty(); });
}

// local_ has no lock, so raise and then belong to the window's own thread. Events and work run in
// the order queued.
void Window::raise(Event event) { local_.push_back(std::move(event)); }

void Window::raise(EventCode code, int control, int key) {
    Event event;
    event.code = code;
    event.control = control;
    event.key = key;
    // Modifiers are the desktop's key state at the moment of raising.
    event.modifiers = Desktop::current().keyState;
    raise(std::move(event));
}

void Window::then(std::function<void()> work) { local_.push_back(std::move(work)); }

// --- variables ----------------------------------------------------------------------------

void Window::displayControl(Control& c) {
    // An unbound control keeps whatever text it has.
    if (!c.binding) return;
    std::string value = c.binding->get();
    switch (c.type) {
    case ControlType::Check:
        // Checked when the clipped texts match, or when both start with the same nonzero number; a
        // value starting with 0 never matches by number.
        c.checked = clip(value) == clip(c.trueValue) ||
                    (leadingNumber(value) != 0 && leadingNumber(value) == leadingNumber(c.trueValue));
        return;
    case ControlType::Option:
        // An option sets its direct child radios, checking each whose value matches the variable
        // and clearing the rest.
        for (Control& radio : controls_) {
            if (radio.parent == c.number && radio.type == ControlType::Radio)
                radio.checked = clip(radio.radioValue) == clip(value);
        }
        return;
    case ControlType::Sheet:
        // The variable holds a tab position; a position with no tab leaves the selection as it
        // was.
        if (int tab = sheetTab(c.number, static_cast<int>(leadingNumber(value)))) selectTab(tab);
        return;
    default:
        c.text = formatValue(value, c.picture);
    }
}

void Window::display(int number) {
    if (number != 0) {
        displayControl(control(number));
        return;
    }
    for (Control& c : controls_) {
        // Skips the focused control while touched, so a refresh never overwrites what the person
        // is typing.
        if (c.touched && c.number == focus_) continue;   // the person is editing it
        displayControl(c);
    }
}

bool Window::takeBack(int number) {
    Control& c = control(number);
    // Cleared first, even when the text is refused below.
    c.touched = false;
    if (!c.binding) return true;
    switch (c.type) {
    case ControlType::Check:
        return c.binding->set(c.checked ? c.trueValue : c.falseValue);
    case ControlType::Sheet:
        // A sheet stores its selected tab's position, not the tab's control number.
        return c.binding->set(std::to_string(c.sheetSelected));
    case ControlType::Option:
    case ControlType::Button:
    case ControlType::List:
        return true;
    default: break;
    }
    // An entry still showing its variable's overflow mark leaves the variable holding the
    // overflow: the mark reads as no value, and the overflow is refused where it is written.
    if (const std::string held = c.binding->get(); held == overflowedText && c.text == formatValue(held, c.picture))
        return true;
    auto value = deformatValue(c.text, c.picture);
    // On refusal the variable and the control's text stay as they were, and Rejected is queued
    // locally.
    if (!value || !c.binding->set(*value)) {
        Event rejected;  // carries the text refused, whatever the control shows by the time it is taken
        rejected.code = EventCode::Rejected;
        rejected.control = number;
        rejected.command = c.text;
        raise(std::move(rejected));
        return false;
    }
    // Redisplays so the control shows the stored value as its picture writes it.
    displayControl(c);
    return true;
}

bool Window::update(int number) {
    if (number != 0) return takeBack(number);
    bool ok = true;
    // Putting takeBack before `&& ok` makes every control be taken back even after a failure;
    // reversed, the first failure would skip the rest.
    for (Control& c : controls_) ok = takeBack(c.number) && ok;
    return ok;
}

void Window::change(int number, std::string_view text) {
    Control& c = control(number);
    // The text is set first, so takeBack reads the new text. Refused text stays shown, and
    // Rejected is raised.
    c.text = std::string(text);
    takeBack(number);
}

int Window::rowsInView(int list) const { return ui::rowsInView(control(list).height); }

// Also reads the desktop's counters, hence the rule about the window's thread.
WindowView Window::snapshot() const {
    WindowView view;
    view.id = id_;
    view.caption = caption;
    view.procedureName = procedureName;
    view.icon = icon;
    view.x = x;
    view.y = y;
    view.width = width;
    view.height = height;
    view.focus = focus_;
    view.inputAnswered = Desktop::current().inputAnswered;
    view.keysDiscarded = Desktop::current().keysDiscarded;
    view.inputsRefused = Desktop::current().inputsRefused;
    view.font = font;
    for (const Control& c : controls_) {
        ControlView cv;
        cv.number = c.number;
        cv.type = c.type;
        cv.useName = c.useName;
        cv.parent = c.parent;
        // A progress control shows its share in per cent instead of its text.
        cv.text = c.type == ControlType::Progress ? std::to_string(progressShare(c)) : c.text;
        cv.x = c.x;
        cv.y = c.y;
        cv.width = c.width;
        cv.height = c.height;
        cv.visible = isVisible(c.number);
        cv.enabled = isEnabled(c.number);
        cv.checked = c.checked;
        cv.readOnly = c.readOnly;
        cv.isDefault = c.isDefault;
        cv.skip = c.skip;
        cv.cursor = c.cursor;
        cv.dragId = c.dragId;
        cv.dropId = c.dropId;
        cv.dropCursor = c.dropCursor;
        cv.tip = c.tip;
        cv.icon = c.icon;
        cv.font = c.font;
        if (c.type == ControlType::Sheet) {
            cv.selected = c.sheetSelected;
            cv.wizard = c.wizard;
        }
        if (c.list) {
            cv.selected = c.list->selected;
            cv.rowCount = static_cast<int>(c.list->rowCount());
            std::size_t last = c.list->rowCount();
            if (c.type == ControlType::List) {
                // A list shows only the rows in view. Example: 50 rows, first row 11 and 10 in
                // view give rows 11 to 20, capped at the row count.
                const int inView = rowsInView(c.number);
                cv.firstRow = c.list->firstInView(inView);
                last = std::min(last, static_cast<std::size_t>(cv.firstRow + inView - 1));
            }
            // At least one column of cells even when the list declares none; headers come only for
            // declared columns.
            int columns = std::max(1, c.list->columnCount());
            for (int col = 1; col <= c.list->columnCount(); ++col) cv.headers.push_back(c.list->header(col));
            for (const ListGroup& group : c.list->format().groups)
                cv.headerGroups.push_back({group.header, group.firstColumn, group.lastColumn});
            for (std::size_t row = static_cast<std::size_t>(cv.firstRow); row <= last; ++row) {
                std::vector<ListCell> cells;
                for (int col = 1; col <= columns; ++col) cells.push_back(c.list->cell(row, col));
                cv.rows.push_back(std::move(cells));
            }
        }
        view.controls.push_back(std::move(cv));
    }
    return view;
}

}  // namespace krv::ui
