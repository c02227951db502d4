/*
 * Wraps the spell kit's checker for one window procedure: Init sets it up with the suite's folders
 * and language, CheckFocused walks the misspellings of the focused control through popups and
 * writes any changes back, and Kill releases the checker. CheckFocused does nothing until Init has
 * succeeded, and nothing after Kill.
 */
#include "frame/procedure_spell_checker.h"

#include "frame/library_objects.h"
#include "frame/module_name.h"
#include "platform/kits/spell/spell_kit.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/ui/dialogs.h"
#include "platform/runtime/ui/window.h"
#include "records/globals.h"

namespace krv {
namespace {

constexpr std::string_view errorTitle = "J-Spell Error";
constexpr std::string_view fallbackLanguage = "en_US";

// Only these control types are checked; any other focused type makes CheckFocused return without a
// message.
bool checksText(ui::ControlType type) {
    switch (type) {
    case ui::ControlType::Entry: case ui::ControlType::Text: case ui::ControlType::RichText:
    case ui::ControlType::Combo: case ui::ControlType::DropCombo:
        return true;
    default:
        return false;
    }
}

// A popup item showing `text` as it is ("&" doubled).
std::string item(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        // A bar would split the popup item in two, so it is dropped; an ampersand is doubled so
        // that it shows instead of marking a shortcut.
        if (c == '|') continue;
        escaped += c;
        if (c == '&') escaped += '&';
    }
    return escaped;
}

}  // namespace

void ProcedureSpellChecker::Init(long procedureNumber) {
    SpellSetup setup;
    // The personal, data and dictionary folders are all the ASpell folder under the control path.
    std::string dictionaries = GLO.CONTROLPATH.clipped() + "\\ASpell\\";
    setup.LOCALDIR = spellProgramFolder();
    setup.PROCEDURENUMBER = procedureNumber;
    setup.TEMPDIR = GLO.APPDATAFOLDER.clipped();
    setup.PERSDCTDIR = dictionaries;
    setup.DATADIR = dictionaries;
    setup.DICTDIR = dictionaries;
    setup.USEUNIQUEPERSDCT = true;
    setup.SHOWERRORMESSAGES = true;
    setup.SPELLCHECKWINDOWSTYLE = 1;
    setup.ERRORMESSAGETITLETEXT = errorTitle;
    setup.PROJECTTARGET = moduleTarget;
    // A blank language setting falls back to en_US.
    setup.LNG = SpellLanguage.blank() ? std::string(fallbackLanguage) : SpellLanguage.clipped();
    ready_ = checker_.init(setup);
    if (!ready_) ui::message(checker_.errorText(), errorTitle, ui::MessageIcon::Exclamation);
}

void ProcedureSpellChecker::Kill() {
    checker_.kill();
    ready_ = false;
}

void ProcedureSpellChecker::CheckFocused(ui::Window& window) {
    int number = window.focus();
    if (!ready_ || number == 0 || !checksText(window.control(number).type)) return;
    std::string text = window.control(number).text;
    long shift = 0;   // how far earlier replacements moved the words after them
    bool changed = false;
    bool stopped = false;
    // check runs once, on the text as it was, and its positions count from 1 in that text, so each
    // replacement adds its length change to shift for the words after it: replacing "wrod" with
    // "words" makes shift 1.
    for (const Misspelling& miss : checker_.check(text)) {
        std::string menu = "~" + item(miss.word) + "|-";
        for (const std::string& suggestion : miss.suggestions) menu += "|" + item(suggestion);
        menu += "|-|&Ignore|&Add to Dictionary";
        int suggestions = static_cast<int>(miss.suggestions.size());
        int choice = ui::popup(menu);
        if (choice == 0) {
            stopped = true;   // dismissed: the check ends here
            break;
        }
        // Item numbers: 1 is the word's own line, the suggestions are 2 to suggestions + 1, Ignore
        // is suggestions + 2 and Add to Dictionary is suggestions + 3; with three suggestions,
        // Ignore is 5 and Add is 6.
        if (choice >= 2 && choice <= suggestions + 1) {
            const std::string& replacement = miss.suggestions[static_cast<std::size_t>(choice - 2)];
            std::size_t at = static_cast<std::size_t>(static_cast<long>(miss.position) - 1 + shift);
            text.replace(at, miss.word.size(), replacement);
            shift += static_cast<long>(replacement.size()) - static_cast<long>(miss.word.size());
            changed = true;
        } else if (choice == suggestions + 3) {
            checker_.addWord(miss.word);
        }
    }
    if (changed) {
        window.change(number, text);
        window.control(number).touched = true;
    }
    if (!stopped) ui::message(spellCheckCompleteText, spellCheckCompleteTitle, ui::MessageIcon::Information);
}

}  // namespace krv
