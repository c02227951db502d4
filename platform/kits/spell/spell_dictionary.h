#pragma once
// A loaded hunspell dictionary with its personal words, shared by every checker that uses
// the same files: loading one takes long, and each window sets up a checker of its own.
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Hunspell;

namespace krv {

class SpellDictionary {
public:
    // Native paths; `personal` (words one a line, UTF-8) may be empty or not exist yet.
    SpellDictionary(const std::filesystem::path& aff, const std::filesystem::path& dic,
                    const std::filesystem::path& personal);
    ~SpellDictionary();

    // Words in UTF-8.
    bool spell(const std::string& word);
    std::vector<std::string> suggest(const std::string& word);
    // Appends the word to the personal file and accepts it from now on; false with
    // `error` set when the file cannot be written.
    bool addPersonal(const std::string& word, std::string& error);

    static std::shared_ptr<SpellDictionary> shared(const std::filesystem::path& aff, const std::filesystem::path& dic,
                                                   const std::filesystem::path& personal);

private:
    std::mutex mutex_;  // hunspell objects are not safe for use by several threads at once
    std::unique_ptr<Hunspell> hunspell_;
    std::filesystem::path personal_;
};

}  // namespace krv
