#pragma once
// The seam through which a person works the windows of one thread. A scripted user drives
// it in tests; a browser front end drives it for a signed-in user, whose session thread
// blocks in `awaitInput` until that user's next input arrives.
#include <optional>
#include <string>
#include <vector>

namespace krv::ui {

class Window;

enum class MessageIcon { None, Exclamation, Question, Information };

struct MessageRequest {
    std::string text;                   // as given: "|" breaks a line
    std::string title;
    MessageIcon icon = MessageIcon::None;
    std::vector<std::string> buttons;   // labels with their "&" access marks
    int defaultButton = 0;              // 1-based position, 0 none
};

struct PopupItem {
    std::string text;        // as shown: without "&", "~" and the icon prefix
    std::string label;       // as given
    char accessLetter = 0;
    std::string keyHint;     // text after a tab
    std::string icon;
    bool separator = false;
    bool disabled = false;
    int number = 0;          // the result that chooses it; 0 for separators
};

struct PopupRequest {
    std::string menu;        // the menu text as given
    std::vector<PopupItem> items;
    int x = 0, y = 0;
};

struct FileRequest {
    std::string title;
    std::string fileName;    // the name offered
    std::string mask;        // "PDF files|*.pdf|All files|*.*"
    bool save = false;
};

struct CalendarRequest {
    std::string title;
    long date = 0;           // the date offered (day count)
};

enum class NoticeKind { WindowOpened, WindowClosed, Beep, Cursor, Help };

struct Notice {
    NoticeKind kind = NoticeKind::Beep;
    std::string text;        // window caption, cursor name, help topic
    std::string name;        // window's procedure name
    int value = 0;           // beep sound
};

class UserSeam {
public:
    virtual ~UserSeam() = default;
    // `window`'s queue is empty and its loop waits: deliver the person's next input to it
    // (Window::input), or let time pass to its next timer tick, then return.
    virtual void awaitInput(Window& window) = 0;
    // `window` is about to run the next step of paced work: deliver input the person has
    // already given (Window::input) without waiting for more.
    virtual void pollInput(Window&) {}
    virtual int messageBox(const MessageRequest& request) = 0;   // button position, 0 closed
    virtual int popup(const PopupRequest& request) = 0;          // item number, 0 dismissed
    virtual std::optional<std::string> fileDialog(const FileRequest& request) = 0;  // empty: cancelled
    virtual long calendar(const CalendarRequest& request) = 0;   // day count, 0 cancelled
    virtual void notice(const Notice& notice) = 0;
};

}  // namespace krv::ui
