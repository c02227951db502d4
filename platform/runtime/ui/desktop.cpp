/*
 * Keeps one Desktop per thread and routes the free functions to it: cursor, beep and help become
 * notices to the attached user seam, which throws std::logic_error when none is attached, and
 * files go to whichever handlers the front end set.
 */
#include "platform/runtime/ui/desktop.h"

#include <algorithm>
#include <stdexcept>

#include "platform/runtime/ui/window.h"

namespace krv::ui {

Desktop& Desktop::current() {
    // thread_local gives each thread its own windows, seam and counters, created on first use.
    thread_local Desktop desktop;
    return desktop;
}

UserSeam& Desktop::user() {
    if (!user_) throw std::logic_error("no user is attached to this thread's windows");
    return *user_;
}

void Desktop::add(Window* window) { windows_.push_back(window); }

void Desktop::remove(Window* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

void setCursor(const std::string& name) {
    Desktop& desktop = Desktop::current();
    // Setting the cursor already shown sends no notice.
    if (desktop.cursor == name) return;
    desktop.cursor = name;
    desktop.user().notice({NoticeKind::Cursor, name, {}, 0});
}

void discardWaitingKeys() {
    Desktop& desktop = Desktop::current();
    // Marks every input taken so far as discarded for front ends, then each window drops its own
    // queued keys.
    desktop.keysDiscarded = desktop.inputTaken;
    for (Window* window : desktop.windows()) window->dropWaitingKeys();
}

void beep(int sound) { Desktop::current().user().notice({NoticeKind::Beep, {}, {}, sound}); }

void showHelp(const std::string& topic) { Desktop::current().user().notice({NoticeKind::Help, topic, {}, 0}); }

bool offerToRead(const std::string& nativePath) {
    auto& take = Desktop::current().fileToRead;
    // The result says only whether a handler was set, not whether it handled the file.
    if (take) take(nativePath);
    return static_cast<bool>(take);
}

bool offerToPrint(const std::string& nativePath, const std::string& suggestedName) {
    auto& take = Desktop::current().fileToPrint;
    if (take) take(nativePath, suggestedName);
    return static_cast<bool>(take);
}

void offerFile(const std::string& nativePath, const std::string& suggestedName) {
    // With no handler nothing happens and the file stays where it was written.
    if (auto& take = Desktop::current().fileProduced) take(nativePath, suggestedName);
}

}  // namespace krv::ui
