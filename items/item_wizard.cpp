/*
 * Adds a wizard mode to a tabbed sheet. A check box turns it on and off. While it is on, the sheet
 * steps through its shown tabs with Back, Next and a title panel, and the OK button becomes
 * Finish, enabled only on the last shown tab. opened() reads the box's state from the user's
 * KVSetup.ini, and the destructor writes it back only if opened() has run. step_ holds the current
 * tab position used by Back and Next, and showTabOf moves the wizard to the tab holding a given
 * control.
 */
#include "items/item_wizard.h"

#include <optional>

#include "items/item_form_parts.h"
#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"

namespace krv {
namespace {

using namespace form;

constexpr const char* settingsSection = "Brentmoor Korvale";
constexpr const char* settingsKey = "ItemEntryWizard";
constexpr ControlName wizardBox{"?ENTRYWIZARD"};
constexpr ControlName titlePanel{"?TABTITLEPANEL"};
constexpr ControlName title{"?TABTITLE"};
constexpr ControlName backButton{"?BACK"};
constexpr ControlName nextButton{"?NEXT"};
// These controls appear only in wizard mode; apply() hides them while it is off.
constexpr ControlName wizardControls[] = {titlePanel, title, backButton, nextButton};

// The user's KVSetup.ini; none without a profile folder, and then nothing is kept.
std::optional<IniFile> settings() {
    // With no profile folder there is no file, and the setting is neither read nor kept.
    if (GLO.INIPATH.blank()) return std::nullopt;
    return IniFile(GLO.INIPATH.clipped() + "\\KVSetup.ini");
}

// A tab's caption as a title: without its first "&".
std::string titleOf(std::string caption) {
    // Example: "&Item" becomes "Item". Only the first ampersand is removed, so "A&&B" becomes
    // "A&B".
    if (const auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    return caption;
}

}  // namespace

ItemWizard::ItemWizard(DeclaredForm& window, ControlName sheet, int tabs)
    : window_(window), sheet_(sheet), tabs_(tabs) {}

ItemWizard::~ItemWizard() {
    // Without opened(), flag_ was never read from the file, so writing it now would replace the
    // user's stored choice.
    if (!opened_) return;
    const std::optional<IniFile> file = settings();
    // A missing profile folder is skipped silently; only a failed write is reported.
    if (file && !file->write(settingsSection, settingsKey, flag_ ? "1" : "0"))
        ui::message("The Wizard setting could not be kept in " + file->nativeFileName() + ".|" + threadError().text,
                    "Setting Not Kept", ui::MessageIcon::Exclamation);
}

std::vector<Part> ItemWizard::parts() {
    std::vector<Part> parts;
    // flag_ is bound to the box, so ticking it changes flag_ before boxTicked runs.
    parts.push_back(check(wizardBox, flag_, "Wizard").at(146, 262, 50, 10).onAccepted([this] { boxTicked(); }));
    parts.push_back(prompt(titlePanel, "").at(120, 2, 180, 12));
    parts.push_back(prompt(title, "").at(124, 4, 170, 10));
    parts.push_back(button(backButton, "< &Back", [this] { step(false); }).at(220, 260, 45, 14));
    parts.push_back(button(nextButton, "&Next >>", [this] { step(true); }).at(270, 260, 45, 14));
    return parts;
}

void ItemWizard::opened() {
    const std::optional<IniFile> file = settings();
    // The wizard defaults to on. No file, or no key (which defaults to "1"), gives 1, and only a
    // stored number that leads with 0 gives 0.
    flag_ = !file || leadingNumber(file->read(settingsSection, settingsKey, "1")) != 0 ? 1 : 0;
    opened_ = true;
    apply();
}

int ItemWizard::tab(int position) const {
    // Maps a position from 1 to tabs_ onto the form control of that tab of the sheet.
    return window_.form().sheetTab(window_.control(sheet_), position);
}

bool ItemWizard::shown(int position) const { return !window_.form().control(tab(position)).hide; }

int ItemWizard::firstShown() const {
    for (int n = 1; n <= tabs_; ++n)
        if (shown(n)) return n;
    // If no tab is shown, position 1 is used.
    return 1;
}

int ItemWizard::lastShown() const {
    for (int n = tabs_; n >= 1; --n)
        if (shown(n)) return n;
    return 1;
}

void ItemWizard::apply() {
    ui::Window& form = window_.form();
    const bool wizard = on();
    form.control(window_.control(sheet_)).wizard = wizard;
    for (ControlName name : wizardControls) form.control(window_.control(name)).hide = !wizard;
    form.control(window_.control(itemRequiredLegend)).hide = !wizard;
    for (ControlName name : itemRequiredMarks) form.control(window_.control(name)).hide = !wizard;
    ui::Control& ok = form.control(window_.control(itemOkButton));
    ok.text = wizard ? "&Finish" : "&OK";
    // OK is re-enabled here because an earlier moveTo may have disabled it.
    ok.disable = false;
    // The title is cleared here; in wizard mode moveTo sets it again.
    form.control(window_.control(title)).text.clear();
    if (wizard) {
        moveTo(firstShown());
    } else {
        // With the wizard off, step_ is still set to the first shown tab, and that tab is
        // selected.
        step_ = firstShown();
        form.selectTab(tab(step_));
        form.display();
    }
}

// Finish is offered on the last tab shown, Back after the first, Next before the last.
void ItemWizard::moveTo(int step) {
    ui::Window& form = window_.form();
    step_ = step;
    form.control(window_.control(title)).text = titleOf(form.control(tab(step)).text);
    // Example: with five tabs where 4 and 5 are hidden, step 3 is the last shown, so OK is enabled
    // and Next is disabled.
    form.control(window_.control(itemOkButton)).disable = step != lastShown();
    form.control(window_.control(backButton)).disable = step <= firstShown();
    form.control(window_.control(nextButton)).disable = step >= lastShown();
    form.selectTab(tab(step));
    form.display();
}

void ItemWizard::boxTicked() {
    // A tick made while window_.checking() is true leaves the form as it is.
    if (!window_.checking()) apply();
}

// The next tab shown on the way; none left, and the button is disabled.
void ItemWizard::step(bool forward) {
    // Hidden tabs are passed over. On step 2 with tab 3 hidden, Next moves to tab 4.
    for (int n = forward ? step_ + 1 : step_ - 1; n >= 1 && n <= tabs_; n += forward ? 1 : -1)
        if (shown(n)) return moveTo(n);
    // No shown tab remains in that direction, so the button that was pressed is disabled.
    window_.form().control(window_.control(forward ? nextButton : backButton)).disable = true;
}

// A control on a tab the user may not see is on none the wizard can go to.
int ItemWizard::shownPositionOf(int control) const {
    // Walks up the control's parents until it reaches one of the sheet's tabs; a parent of 0 ends
    // the walk. The result is 0 for a control on a hidden tab or on no tab.
    for (int c = control; c; c = window_.form().control(c).parent)
        for (int n = 1; n <= tabs_; ++n)
            if (tab(n) == c) return shown(n) ? n : 0;
    return 0;
}

void ItemWizard::showTabOf(int control) {
    // This only happens in wizard mode, where moveTo also updates step_, the title and the
    // buttons.
    if (const int position = shownPositionOf(control); on() && position) moveTo(position);
}

void ItemWizard::revealTabOf(int control) {
    // Selects the tab without moveTo, so step_, the title and the buttons stay as they were.
    if (const int position = shownPositionOf(control); on() && position) {
        window_.form().selectTab(tab(position));
        window_.form().display();
    }
}

}  // namespace krv
