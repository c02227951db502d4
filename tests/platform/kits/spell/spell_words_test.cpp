/*
 * Checks how spellWords splits text into words with 1-based positions: letters and inner
 * apostrophes form words, quotes around a word are dropped, and a token holding a digit gives no
 * word at all, as "A100 2x4 x" yields only the x at 10.
 */
#include "platform/kits/spell/spell_words.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace krv {
namespace {

TEST(SpellWords, SplitsLettersAndInnerApostrophes) {
    struct Case {
        std::string text;
        std::vector<std::pair<std::size_t, std::string>> words;
    };
    const Case cases[] = {
        {"two  words", {{1, "two"}, {6, "words"}}},
        {"'quoted' don't", {{2, "quoted"}, {10, "don't"}}},
        {"A100 2x4 x", {{10, "x"}}},
        {"caf\xE9 na\xEFve", {{1, "caf\xE9"}, {6, "na\xEFve"}}},
        {"5\xD7" "3", {}},  // a multiplication sign is not a letter
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::pair<std::size_t, std::string>> got;
        for (const auto& w : spellWords(c.text)) got.emplace_back(w.position, std::string(w.word));
        EXPECT_EQ(got, c.words) << c.text;
    }
}

}  // namespace
}  // namespace krv
