/*
 * Scores how well a text matches a query by splitting both into blank-separated words and counting
 * the query words found among the text's words. Words are folded to lower case when case is
 * ignored. SetOption changes how words are folded and compared for every later Match.
 */
#include "platform/classlib/fuzzy_class.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace krv {
namespace {

// Splits on any whitespace, so runs of blanks and leading or trailing blanks give no empty words;
// lower-casing happens here, so the later comparisons need no case handling.
std::vector<std::string> words(std::string_view text, bool ignoreCase) {
    std::vector<std::string> result;
    std::string word;
    for (char c : text) {
        // The cast to unsigned char keeps isspace defined for bytes above 127.
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) result.push_back(std::move(word));
            word.clear();
        } else {
            word += ignoreCase ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
        }
    }
    if (!word.empty()) result.push_back(std::move(word));
    return result;
}

}  // namespace

void FuzzyClass::Init() {
    ignoreCase_ = true;
    wordOnly_ = false;
}

void FuzzyClass::Kill() {}

void FuzzyClass::SetOption(int option, int value) {
    if (option == FuzzyOption::IgnoreCase) ignoreCase_ = value != 0;
    if (option == FuzzyOption::WordOnly) wordOnly_ = value != 0;
}

int FuzzyClass::Match(std::string_view text, std::string_view query) const {
    const std::vector<std::string> asked = words(query, ignoreCase_);
    const std::vector<std::string> given = words(text, ignoreCase_);
    // A query of only blanks scores 0, even against an empty text.
    if (asked.empty()) return 0;
    // The word lists must be equal in order, so "a  b" and "a b" score 100 but "b a" does not.
    if (asked == given) return 100;
    auto found = [&](const std::string& word) {
        return std::any_of(given.begin(), given.end(), [&](const std::string& w) {
            // With WordOnly a query word must equal a text word; otherwise it may be any part of
            // one, so "loc" hits "location".
            return wordOnly_ ? w == word : w.find(word) != std::string::npos;
        });
    };
    // Each query word counts as often as it occurs in the query: "red box red" against "red car"
    // finds 2 of 3, giving 2*100/3 = 66. The cap at 99 keeps a full hit with different word lists,
    // such as "box" in "box lid", below 100.
    const auto hits = std::count_if(asked.begin(), asked.end(), found);
    // Every word found but the texts differ: close, never the same.
    return std::min<int>(99, static_cast<int>(hits * 100 / static_cast<long>(asked.size())));
}

}  // namespace krv
