#pragma once
// The scripted user: a test says, step by step, what the person does in each window and
// how they answer each dialog, then runs the procedure. A window's loop takes the next step
// only when its queue is empty; when no step is due for it and it has a timer, virtual time
// moves on to the next tick, so long timer-driven loops finish at once. A dialog the script
// does not answer, or a window left waiting with no step and no timer, throws ScriptFailure
// with a diagnostic: nothing ever waits for real time.
//
//     ScriptedUser user;
//     user.in("UpdateINAdjust").type("?INTD:Quantity", "5").click("?OK")
//         .answerMessage("Insufficient Quantity", 1);
//     UpdateINAdjust();
//     EXPECT_THAT(user.transcript(), Contains(...));
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/core/clock.h"
#include "platform/runtime/ui/user_action.h"
#include "platform/runtime/ui/user_seam.h"
#include "platform/runtime/ui/window.h"

namespace krv::test {

class ScriptFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A message box as it was shown, with the answer the script gave.
struct ShownMessage {
    ui::MessageRequest request;
    int answer = 0;
};

class ScriptedUser : public ui::UserSeam {
public:
    // Attaches to this thread's windows and sets a FakeClock of its own for the scope.
    ScriptedUser();
    // Attaches to this thread's windows and moves `clock` (already set by the test) for timers.
    explicit ScriptedUser(FakeClock& clock);
    ~ScriptedUser() override;
    ScriptedUser(const ScriptedUser&) = delete;
    ScriptedUser& operator=(const ScriptedUser&) = delete;

    // The window the following window steps go to: a procedure name or a caption.
    ScriptedUser& in(std::string window);

    // Window steps. Controls are named by their use names ("?INM:ItemID").
    ScriptedUser& type(std::string control, std::string text);   // types over its contents
    ScriptedUser& press(int key);                                 // on the control with the focus
    ScriptedUser& click(std::string control, int modifiers = 0);
    ScriptedUser& doubleClick(std::string control);
    ScriptedUser& rightClick(std::string control, int mouseX = -1, int mouseY = -1);
    ScriptedUser& clickRow(std::string list, int row, int column = 1, int modifiers = 0);
    ScriptedUser& doubleClickRow(std::string list, int row, int column = 1);
    ScriptedUser& rightClickRow(std::string list, int row, int column = 1);
    ScriptedUser& clickHeader(std::string list, int column, int modifiers = 0);
    ScriptedUser& doubleClickDivider(std::string list, int column);
    ScriptedUser& drag(std::string list, int row, std::string target, int targetRow, int modifiers = 0);
    ScriptedUser& chooseTab(std::string tab);
    ScriptedUser& choose(std::string dropList, int row);
    ScriptedUser& hover(std::string control, bool inside = true);
    ScriptedUser& close();
    ScriptedUser& resize(int width, int height);
    ScriptedUser& scroll(std::string list, int firstRow);   // the wheel or scroll bar
    ScriptedUser& design(std::string surface, std::string command);  // a command on a design surface
    ScriptedUser& focusOn(std::string control);                      // clicked into, as the browser tells it
    ScriptedUser& waitTicks(int ticks);   // lets the window's timer fire this often first
    // Runs `step` when the window next waits for input, before the steps after it: something
    // that happens to the company's files while the window stands open.
    ScriptedUser& meanwhile(std::function<void()> step);

    // Dialog answers, in the order the dialogs appear.
    ScriptedUser& answerMessage(std::string textContains, int button);   // button 0: closed
    ScriptedUser& answerPopup(int item);                                 // 0: dismissed
    ScriptedUser& answerPopup(std::string itemText);
    ScriptedUser& answerFile(std::string fileName);
    ScriptedUser& cancelFile();
    ScriptedUser& answerCalendar(long date);                             // 0: cancelled

    // What was shown: windows opened and closed, messages, popups, dialogs, beeps, cursors
    // and help topics, one line each.
    const std::vector<std::string>& transcript() const { return transcript_; }
    std::string transcriptText() const;
    const std::vector<ShownMessage>& messages() const { return messages_; }
    FakeClock& clock() { return *clock_; }

    bool done() const { return steps_.empty(); }
    void expectDone() const;   // throws ScriptFailure naming the steps never taken

    // The seam.
    void awaitInput(ui::Window& window) override;
    int messageBox(const ui::MessageRequest& request) override;
    int popup(const ui::PopupRequest& request) override;
    std::optional<std::string> fileDialog(const ui::FileRequest& request) override;
    long calendar(const ui::CalendarRequest& request) override;
    void notice(const ui::Notice& notice) override;

private:
    struct Step {
        enum class Kind { Action, Wait, Call, Message, Popup, File, Calendar } kind = Kind::Action;
        std::string window;
        std::string control;
        std::string target;
        ui::UserAction action;
        int number = 0;
        std::string text;
        std::optional<std::string> fileName;
        long date = 0;
        std::function<void()> call;
        std::string describe() const;
    };

    ScriptedUser& addAction(std::string control, ui::UserAction action, std::string target = {});
    ScriptedUser& addAnswer(Step step);
    Step takeAnswer(Step::Kind kind, const std::string& shown);
    void attach();
    [[noreturn]] void fail(const std::string& message);
    void advanceToTick(ui::Window& window);
    static bool names(const ui::Window& window, const std::string& name);

    std::unique_ptr<FakeClock> ownClock_;
    std::optional<ScopedClock> scopedClock_;
    FakeClock* clock_;
    ui::UserSeam* previous_ = nullptr;
    std::string window_;
    std::deque<Step> steps_;
    std::vector<std::string> transcript_;
    std::vector<ShownMessage> messages_;
};

}  // namespace krv::test
