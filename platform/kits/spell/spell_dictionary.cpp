/*
 * Wraps one hunspell object behind a mutex, seeded with the words of a personal file, and caches
 * these by their three paths so checkers naming the same files share one load. Adding a personal
 * word writes it to the file before hunspell accepts it, so a later load of that file sees it too.
 */
#include "platform/kits/spell/spell_dictionary.h"

#include <hunspell.hxx>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <tuple>

namespace krv {

SpellDictionary::SpellDictionary(const std::filesystem::path& aff, const std::filesystem::path& dic,
                                 const std::filesystem::path& personal)
    : hunspell_(std::make_unique<Hunspell>(aff.c_str(), dic.c_str())), personal_(personal) {
    if (personal_.empty()) return;
    // A personal file that does not exist yet opens as a failed stream, and the loop then adds
    // nothing.
    std::ifstream in(personal_);
    for (std::string word; std::getline(in, word);) {
        if (!word.empty()) hunspell_->add(word);
    }
}

SpellDictionary::~SpellDictionary() = default;

bool SpellDictionary::spell(const std::string& word) {
    std::lock_guard lock(mutex_);
    return hunspell_->spell(word);
}

std::vector<std::string> SpellDictionary::suggest(const std::string& word) {
    std::lock_guard lock(mutex_);
    return hunspell_->suggest(word);
}

bool SpellDictionary::addPersonal(const std::string& word, std::string& error) {
    std::lock_guard lock(mutex_);
    if (personal_.empty()) {
        error = "No personal dictionary is set up.";
        return false;
    }
    std::error_code ec;
    // A failure to create the folder is ignored here; it shows up when the stream below cannot be
    // written.
    std::filesystem::create_directories(personal_.parent_path(), ec);
    std::ofstream out(personal_, std::ios::app | std::ios::binary);
    out << word << '\n';
    out.flush();
    if (!out) {
        error = "The word could not be added to " + personal_.string() + ": " + std::strerror(errno);
        return false;
    }
    hunspell_->add(word);
    return true;
}

std::shared_ptr<SpellDictionary> SpellDictionary::shared(const std::filesystem::path& aff,
                                                         const std::filesystem::path& dic,
                                                         const std::filesystem::path& personal) {
    static std::mutex cacheMutex;
    static std::map<std::tuple<std::string, std::string, std::string>, std::shared_ptr<SpellDictionary>> cache;
    std::lock_guard lock(cacheMutex);
    // The key is the paths' text, so the same files spelled differently load twice; an entry once
    // made stays in the cache for the program's life.
    auto& entry = cache[{aff.string(), dic.string(), personal.string()}];
    if (!entry) entry = std::make_shared<SpellDictionary>(aff, dic, personal);
    return entry;
}

}  // namespace krv
