#include "items/item_wizard.h"

#include <optional>

#include "platform/runtime/core/ini_file.h"
#include "platform/runtime/core/thread_error.h"
#include "platform/runtime/ui/dialogs.h"
#include "records/globals.h"

namespace krv {
namespace {

using namespace form;

constexpr const char* settingsSection = "Brentmoor Korvale";
constexpr const char* settingsKey = "ItemEntryWizard";
constexpr const char* okName = "?OK";
constexpr const char* wizardControls[] = {"?TABTITLEPANEL", "?TABTITLE", "?BACK", "?NEXT"};
constexpr const char* requiredMarks[] = {"?REQUIREDFIELDLEGEND", "?REQUIREDFIELD1", "?REQUIREDFIELD2",
                                         "?REQUIREDFIELD3"};

// The user's KVSetup.ini; none without a profile folder, and then nothing is kept.
std::optional<IniFile> settings() {
    if (GLO.INIPATH.blank()) return std::nullopt;
    return IniFile(GLO.INIPATH.clipped() + "\\KVSetup.ini");
}

// A tab's caption as a title: without its first "&".
std::string titleOf(std::string caption) {
    if (const auto amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    return caption;
}

}  // namespace

ItemWizard::ItemWizard(DeclaredForm& window, std::string sheet, int tabs)
    : window_(window), sheet_(std::move(sheet)), tabs_(tabs) {}

ItemWizard::~ItemWizard() {
    if (!opened_) return;
    const std::optional<IniFile> file = settings();
    if (file && !file->write(settingsSection, settingsKey, flag_ ? "1" : "0"))
        ui::message("The Wizard setting could not be kept in " + file->nativeFileName() + ".|" + threadError().text,
                    "Setting Not Kept", ui::MessageIcon::Exclamation);
}

std::vector<Part> ItemWizard::parts() {
    std::vector<Part> parts;
    parts.push_back(check("?ENTRYWIZARD", flag_, "Wizard").at(146, 262, 50, 10));
    parts.push_back(prompt("?TABTITLEPANEL", "").at(120, 2, 180, 12));
    parts.push_back(prompt("?TABTITLE", "").at(124, 4, 170, 10));
    parts.push_back(button("?BACK", "< &Back", Action::None).at(220, 260, 45, 14));
    parts.push_back(button("?NEXT", "&Next >>", Action::None).at(270, 260, 45, 14));
    return parts;
}

void ItemWizard::opened() {
    const std::optional<IniFile> file = settings();
    flag_ = !file || leadingNumber(file->read(settingsSection, settingsKey, "1")) != 0 ? 1 : 0;
    opened_ = true;
    apply();
}

int ItemWizard::tab(int position) const {
    return window_.form().sheetTab(window_.control(sheet_), position);
}

bool ItemWizard::shown(int position) const { return !window_.form().control(tab(position)).hide; }

int ItemWizard::firstShown() const {
    for (int n = 1; n <= tabs_; ++n)
        if (shown(n)) return n;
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
    for (const char* name : wizardControls) form.control(window_.control(name)).hide = !wizard;
    for (const char* name : requiredMarks) form.control(window_.control(name)).hide = !wizard;
    ui::Control& ok = form.control(window_.control(okName));
    ok.text = wizard ? "&Finish" : "&OK";
    ok.disable = false;
    form.control(window_.control("?TABTITLE")).text.clear();
    if (wizard) {
        moveTo(firstShown());
    } else {
        step_ = firstShown();
        form.selectTab(tab(step_));
        form.display();
    }
}

// Finish is offered on the last tab shown, Back after the first, Next before the last.
void ItemWizard::moveTo(int step) {
    ui::Window& form = window_.form();
    step_ = step;
    form.control(window_.control("?TABTITLE")).text = titleOf(form.control(tab(step)).text);
    form.control(window_.control(okName)).disable = step != lastShown();
    form.control(window_.control("?BACK")).disable = step <= firstShown();
    form.control(window_.control("?NEXT")).disable = step >= lastShown();
    form.selectTab(tab(step));
    form.display();
}

bool ItemWizard::accepted(int control) {
    if (control == window_.control("?ENTRYWIZARD")) {
        if (!window_.form().acceptingAll()) apply();
        return true;
    }
    const bool next = control == window_.control("?NEXT");
    if (!next && control != window_.control("?BACK")) return false;
    for (int n = next ? step_ + 1 : step_ - 1; n >= 1 && n <= tabs_; n += next ? 1 : -1)
        if (shown(n)) {
            moveTo(n);
            return true;
        }
    window_.form().control(control).disable = true;
    return true;
}

void ItemWizard::showTabOf(int control) {
    if (!on()) return;
    const ui::Window& form = window_.form();
    for (int c = control; c; c = form.control(c).parent)
        for (int n = 1; n <= tabs_; ++n)
            if (tab(n) == c) return moveTo(n);
}

}  // namespace krv
