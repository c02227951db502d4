/*
 * Finds a language's hunspell dictionary, first in the window's own folder and then in the system
 * folder, and binds the checker to a dictionary shared by everyone using those files. Checking
 * converts each Windows-1252 word to UTF-8 for the dictionary and brings suggestions back to
 * Windows-1252. check and addWord do nothing useful until init succeeds, and kill drops the
 * dictionary again.
 */
#include "platform/kits/spell/spell_checker.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/runtime/core/windows1252.h"
#include "platform/kits/spell/spell_dictionary.h"
#include "platform/kits/spell/spell_words.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/paths.h"

namespace krv {
namespace {

const std::filesystem::path systemDictionaries = "/usr/share/hunspell";

bool hasDictionary(const std::filesystem::path& folder, const std::string& language) {
    std::error_code ec;
    // One error code serves both checks; a failed check makes is_regular_file return false, so a
    // missing or unreadable file just means no dictionary in that folder.
    return std::filesystem::is_regular_file(folder / (language + ".aff"), ec) &&
           std::filesystem::is_regular_file(folder / (language + ".dic"), ec);
}

// A language name is letters, digits, "_" and "-" only, so it cannot lead out of a folder.
bool plainLanguage(const std::string& language) {
    return !language.empty() && std::all_of(language.begin(), language.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

}  // namespace

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

bool SpellChecker::init(const SpellSetup& setup) {
    // The dictionary and error are dropped before the search, so after a failed init check finds
    // nothing and addWord fails, even if an earlier init had succeeded.
    setup_ = setup;
    dictionary_.reset();
    errorText_.clear();
    std::string language = clip(setup.LNG);
    std::string ownFolder = clip(setup.DICTDIR);
    std::filesystem::path own = ownFolder.empty() ? std::string() : nativePath(ownFolder);
    std::filesystem::path folder;
    // A language that fails plainLanguage is never joined to a folder and falls through to the
    // not-found error.
    if (plainLanguage(language)) {
        if (!own.empty() && hasDictionary(own, language)) folder = own;
        else if (hasDictionary(systemDictionaries, language)) folder = systemDictionaries;
    }
    if (folder.empty()) {
        errorText_ = "No dictionary was found for the language \"" + language + "\".";
        return false;
    }
    std::string personalFolder = clip(setup.PERSDCTDIR);
    std::filesystem::path personal;
    // With LNG en_US this is PERSDCTDIR/en_US-personal.dic in native form; with PERSDCTDIR blank
    // the path stays empty and addWord reports that no personal dictionary is set up.
    if (!personalFolder.empty()) personal = std::filesystem::path(nativePath(personalFolder)) / (language + "-personal.dic");
    dictionary_ = SpellDictionary::shared(folder / (language + ".aff"), folder / (language + ".dic"), personal);
    return true;
}

std::vector<Misspelling> SpellChecker::check(std::string_view text) {
    std::vector<Misspelling> found;
    if (!dictionary_) return found;
    for (const auto& [position, word] : spellWords(text)) {
        std::string utf8 = windows1252::toUtf8(word);
        if (dictionary_->spell(utf8)) continue;
        Misspelling miss{position, std::string(word), {}};
        for (const auto& suggestion : dictionary_->suggest(utf8)) {
            windows1252::FromUtf8 converted = windows1252::fromUtf8(suggestion);
            // A suggestion holding characters Windows-1252 cannot hold is left out rather than
            // shown altered.
            if (converted.unheld.empty()) miss.suggestions.push_back(std::move(converted.bytes));
        }
        found.push_back(std::move(miss));
    }
    return found;
}

bool SpellChecker::addWord(std::string_view word) {
    if (!dictionary_) return false;
    std::string clipped = clip(word);
    if (clipped.empty()) return false;
    return dictionary_->addPersonal(windows1252::toUtf8(clipped), errorText_);
}

void SpellChecker::kill() { dictionary_.reset(); }

}  // namespace krv
