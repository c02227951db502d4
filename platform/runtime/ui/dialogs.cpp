/*
 * Builds message, popup, file and calendar requests, hands them to the thread's user seam and
 * checks its answers; the clipboard is one process-wide string behind a mutex. Button and menu
 * lists are "|"-separated strings, and answers outside the range offered come back as 0.
 */
#include "platform/runtime/ui/dialogs.h"

#include <mutex>
#include <vector>

#include "platform/runtime/ui/desktop.h"

namespace krv::ui {

namespace {

// Always returns at least one part: "a||b" gives "a", "" and "b", and an empty text gives one
// empty part.
std::vector<std::string> splitBars(std::string_view text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        parts.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
        if (bar == std::string_view::npos) return parts;
        start = bar + 1;
    }
}

struct StandardButton {
    int value;
    const char* label;
};

// This order fixes the order of the buttons shown, whatever the order of the bits the caller
// combined.
constexpr StandardButton standardButtons[] = {
    {button::ok, "&OK"},         {button::yes, "&Yes"},       {button::no, "&No"},
    {button::abort, "&Abort"},   {button::retry, "&Retry"},   {button::ignore, "&Ignore"},
    {button::cancel, "Cancel"},
};

// label keeps the raw text. The loop strips leading "~" and "[...]" prefixes in any order and any
// number: "~[(x)]Open" is disabled with icon "x", and brackets without parentheses are dropped
// without an icon.
PopupItem parseItem(std::string label) {
    PopupItem item;
    item.label = label;
    if (label == "-") {
        item.separator = true;
        return item;
    }
    for (;;) {
        if (!label.empty() && label[0] == '~') {
            item.disabled = true;
            label.erase(0, 1);
        } else if (label.rfind("[", 0) == 0 && label.find(']') != std::string::npos) {
            std::string prefix = label.substr(1, label.find(']') - 1);
            auto open = prefix.find('(');
            auto close = prefix.rfind(')');
            if (open != std::string::npos && close != std::string::npos && close > open)
                item.icon = prefix.substr(open + 1, close - open - 1);
            label.erase(0, label.find(']') + 1);
        } else {
            break;
        }
    }
    // Text after the first tab is the key hint, as in "&Save\tCtrl+S".
    if (auto tab = label.find('\t'); tab != std::string::npos) {
        item.keyHint = label.substr(tab + 1);
        label.erase(tab);
    }
    // The first single "&" marks the access letter and "&&" is a literal "&": "Save && &Quit"
    // gives text "Save & Quit" and letter 'Q'; a lone trailing "&" is dropped.
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] != '&') {
            item.text += label[i];
        } else if (i + 1 < label.size()) {
            if (label[i + 1] != '&' && item.accessLetter == 0) item.accessLetter = label[i + 1];
            if (label[i + 1] == '&') item.text += '&', ++i;
        }
    }
    return item;
}

std::mutex clipboardMutex;
std::string clipboardText;

}  // namespace

int message(std::string_view text, std::string_view title, MessageIcon icon, std::string_view buttons,
            int defaultButton) {
    MessageRequest request;
    request.text = std::string(text);
    request.title = std::string(title);
    request.icon = icon;
    request.buttons = splitBars(buttons.empty() ? std::string_view("&OK") : buttons);
    // A default outside 1 to the number of buttons is passed on as 0.
    request.defaultButton = defaultButton >= 1 && defaultButton <= static_cast<int>(request.buttons.size()) ? defaultButton : 0;
    int chosen = Desktop::current().user().messageBox(request);
    // The answer is a 1-based button position; anything else comes back as 0.
    return chosen >= 1 && chosen <= static_cast<int>(request.buttons.size()) ? chosen : 0;
}

int message(std::string_view text, std::string_view title, MessageIcon icon, int standard, int defaultButton) {
    MessageRequest request;
    request.text = std::string(text);
    request.title = std::string(title);
    request.icon = icon;
    std::vector<int> values;
    for (const StandardButton& b : standardButtons) {
        // standard is a bitmask, and defaultButton is a button value turned into its 1-based
        // position: yes|no|cancel with default no gives position 2.
        if (standard & b.value) {
            request.buttons.emplace_back(b.label);
            values.push_back(b.value);
            if (b.value == defaultButton) request.defaultButton = static_cast<int>(values.size());
        }
    }
    // A mask with no recognised bit still offers a single OK button.
    if (values.empty()) {
        request.buttons.emplace_back("&OK");
        values.push_back(button::ok);
    }
    int chosen = Desktop::current().user().messageBox(request);
    // Maps the chosen position back to the button's value.
    return chosen >= 1 && chosen <= static_cast<int>(values.size()) ? values[chosen - 1] : 0;
}

PopupRequest parsePopup(std::string_view menu) {
    PopupRequest request;
    request.menu = std::string(menu);
    int number = 0;
    for (std::string& label : splitBars(menu)) {
        PopupItem item = parseItem(std::move(label));
        // Separators keep number 0 and are not counted: "Open|-|Close" numbers Open 1 and Close 2.
        if (!item.separator) item.number = ++number;
        request.items.push_back(std::move(item));
    }
    return request;
}

int popup(std::string_view menu, int x, int y) {
    Desktop& desktop = Desktop::current();
    PopupRequest request = parsePopup(menu);
    // A negative coordinate uses the mouse position of the latest input.
    request.x = x >= 0 ? x : desktop.mouseX;
    request.y = y >= 0 ? y : desktop.mouseY;
    int chosen = desktop.user().popup(request);
    for (const PopupItem& item : request.items) {
        // A disabled item or an answer matching no item returns 0.
        if (item.number == chosen && chosen != 0) return item.disabled ? 0 : chosen;
    }
    return 0;
}

std::optional<std::string> askFileName(std::string_view title, std::string_view fileName, std::string_view mask,
                                       bool save) {
    FileRequest request{std::string(title), std::string(fileName), std::string(mask), save};
    return Desktop::current().user().fileDialog(request);
}

long pickDate(long date, std::string_view title) {
    CalendarRequest request{std::string(title), date};
    return Desktop::current().user().calendar(request);
}

std::string clipboard() {
    // Reads and writes are serialised by the mutex, so threads sharing the clipboard never see a
    // half-written string.
    std::lock_guard lock(clipboardMutex);
    return clipboardText;
}

void setClipboard(std::string_view text) {
    std::lock_guard lock(clipboardMutex);
    clipboardText = std::string(text);
}

}  // namespace krv::ui
