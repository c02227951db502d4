#pragma once
// The windows open on one thread, the person working them (the seam), and what the runtime
// keeps per thread: which modifier keys the latest input held, the mouse and the cursor.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/ui/user_seam.h"

namespace krv::ui {

class Window;

class Desktop {
public:
    static Desktop& current();   // this thread's

    // Attaches the person working this thread's windows; nullptr detaches. The caller keeps
    // the seam alive while it is attached.
    void setUser(UserSeam* user) { user_ = user; }
    UserSeam* attached() const { return user_; }
    UserSeam& user();   // throws std::logic_error when no one is attached

    const std::vector<Window*>& windows() const { return windows_; }   // bottom first
    Window* top() const { return windows_.empty() ? nullptr : windows_.back(); }

    int keyState = 0;            // Shift, Ctrl and Alt of the latest input
    int mouseX = 0, mouseY = 0;  // mouse position of the latest input, in the window's units
    std::string cursor;          // empty: the standard arrow
    // The numbers of the person's inputs (UserAction::number): the latest taken by one of the
    // thread's windows, and the latest answered, that is taken with all the work it caused
    // done before a window waited for the person again.
    std::uint64_t inputTaken = 0;
    std::uint64_t inputAnswered = 0;
    // Counts the person's presses the thread's windows have taken, whatever front end delivered
    // them (numbered or not): every input that asks something of a window (a key, typing, a
    // click, a drag, a choice, the close box), not the pointer passing over, a resize or an input
    // refused. A failure told while one press was worked on is told again when a later press
    // meets it (FileManager::UseFile).
    std::uint64_t pressesTaken = 0;
    // Keys the person typed ahead while their inputs up to this number waited for an answer
    // are discarded (discardWaitingKeys): a front end that holds such keys drops them.
    std::uint64_t keysDiscarded = 0;
    // Counts the person's inputs refused because they were for a window under the top one (a
    // click behind a box): a front end shows each one refused.
    std::uint64_t inputsRefused = 0;
    // Takes the files produced for the person at this desktop (a browser session offers
    // them for download); unset, they stay where they were written.
    std::function<void(const std::string& nativePath, const std::string& suggestedName)> fileProduced;
    std::function<void(const std::string& nativePath)> fileToRead;   // see offerToRead
    std::function<void(const std::string& nativePath, const std::string& suggestedName)> fileToPrint;   // see offerToPrint

    void add(Window* window);
    void remove(Window* window);

private:
    UserSeam* user_ = nullptr;
    std::vector<Window*> windows_;
};

// Discards the keys waiting to be handled by the thread's windows, and those a front end holds
// typed ahead of the input being worked on now (Desktop::keysDiscarded).
void discardWaitingKeys();
// Shows the cursor `name` ("~drop.cur"); empty restores the standard arrow.
void setCursor(const std::string& name);
// Sounds a beep (0 default, 0x30 exclamation, 0x40 asterisk, 0x20 question, 0x10 hand).
void beep(int sound = 0);
// Shows the help topic.
void showHelp(const std::string& topic);
// Hands a file produced for the person (a report PDF, an export) to the desktop's
// fileProduced; `suggestedName` blank keeps the file's own name.
void offerFile(const std::string& nativePath, const std::string& suggestedName = {});
// Hands a document to read (a PDF the system "opens") to the desktop's fileToRead: a browser
// shows it in a new tab. False when the desktop takes none, and the caller opens it on the host.
bool offerToRead(const std::string& nativePath);
// Hands a PDF to print to the desktop's fileToPrint: a browser offers it to its own print
// dialog, and the file, a copy made for it, is removed when the next one comes (or the
// session ends). False when the desktop takes none.
bool offerToPrint(const std::string& nativePath, const std::string& suggestedName);

}  // namespace krv::ui
