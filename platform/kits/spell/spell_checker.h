#pragma once
// A window's spell checker (F7 on a control). It checks a control's text and returns the
// misspelt words; the window walks them with the user and then shows the completion message.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

inline constexpr std::string_view spellCheckCompleteText = "The spelling check is complete.";
inline constexpr std::string_view spellCheckCompleteTitle = "Spelling";

// What a window sets up before its first check. Folders are in module form.
struct SpellSetup {
    std::string LOCALDIR;          // the kit's program folder
    long PROCEDURENUMBER = 0;      // the window procedure's own number
    std::string TEMPDIR;
    std::string PERSDCTDIR;        // the personal dictionary's folder; blank for none
    std::string DATADIR;
    std::string DICTDIR;           // searched first for the language's dictionary
    std::string BINDIR;
    bool USEUNIQUEPERSDCT = false;
    bool SHOWERRORMESSAGES = true;
    long SPELLCHECKWINDOWSTYLE = 1;
    std::string ERRORMESSAGETITLETEXT;
    std::string PROJECTTARGET;
    std::string LNG;               // "en_US" and the like
};

struct Misspelling {
    std::size_t position;                  // 1-based byte position in the checked text
    std::string word;                      // Windows-1252, as in the text
    std::vector<std::string> suggestions;  // Windows-1252, best first
    friend bool operator==(const Misspelling&, const Misspelling&) = default;
};

class SpellDictionary;

class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();

    // Finds the language's dictionary (LNG.aff and LNG.dic) in DICTDIR, else among the
    // system's hunspell dictionaries. false when there is none: errorText() says so, and the
    // window shows it under ERRORMESSAGETITLETEXT when SHOWERRORMESSAGES is set.
    bool init(const SpellSetup& setup);
    const SpellSetup& setup() const { return setup_; }
    const std::string& errorText() const { return errorText_; }

    // The misspelt words of a Windows-1252 text, in text order; none before init.
    std::vector<Misspelling> check(std::string_view text);

    // Keeps the word in the personal dictionary ("PERSDCTDIR\LNG-personal.dic").
    bool addWord(std::string_view word);

    void kill();

private:
    SpellSetup setup_;
    std::shared_ptr<SpellDictionary> dictionary_;
    std::string errorText_;
};

}  // namespace krv
